// greedy.h: a simple player for tests: where to click next for a useful move.
#pragma once
#include "shell/game_state.h"

// A screen point (640 x 480) for the next press: the first face-up tableau
// card that matches the waste top, else the stock, else the empty stock
// place; on a dialog screen its button. Points lie where no other card can
// take the press.
void greedy_target(const GAME_STATE *state, int *x, int *y);

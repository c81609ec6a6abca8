// fresh_game.h: a game record as start-up leaves it, for tests and tools that play headless.
#pragma once
#include "shell/game_state.h"

// The record's starting values, the deal that follows srand(seed), no score labels, and the
// given screen (SCREEN_*).
void fresh_game(GAME_STATE *state, unsigned seed, int screen_code);

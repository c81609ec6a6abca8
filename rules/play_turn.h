// play_turn.h: one frame of play on the table.
#pragma once
#include "shell/game_state.h"

// Turns this frame's mouse into moves (stock draws, runs, peak bonuses),
// steps every card flight, turns up uncovered cards, ends the round or the
// game, and advances the round banner.
void play_turn(GAME_STATE *state);

// Whether a tableau card of rank r may go onto a waste top of rank t.
int ranks_neighbour(int r, int t);

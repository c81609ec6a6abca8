// game_state.cpp: a game's starting values.
#include "shell/game_state.h"
#include <string.h>

void game_state_init(GAME_STATE *state) {
   memset(state, 0, sizeof *state);
   state->round = 1;
   state->stock_end = STOCK_END_FULL;
   state->animate = 1;
}

// game_state.cpp: a game's starting values and the fresh deal of each round.
#include "shell/game_state.h"
#include <string.h>

void game_state_init(GAME_STATE *state) {
   memset(state, 0, sizeof *state);
   state->round = 1;
   state->stock_end = STOCK_END_FULL;
   state->animate = 1;
}

void game_state_deal(GAME_STATE *state) {
   deal_cards(state->cards);
   for (int s = 0; s < CARD_COUNT; s++)
      state->slot_pos[s] = s;
   state->peaks_cleared = 0;
   state->stock_end = STOCK_END_FULL;
}

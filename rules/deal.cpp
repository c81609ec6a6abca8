// deal.cpp: a game record's table dealt, for a new round or a whole new game.
#include "rules/deal.h"

void game_state_deal(GAME_STATE *state) {
   deal_cards(state->cards);
   for (int s = 0; s < CARD_COUNT; s++)
      state->slot_pos[s] = s;
   state->peaks_cleared = 0;
   state->stock_end = STOCK_END_FULL;
}

void game_state_new_game(GAME_STATE *state) {
   state->round = 1;
   state->run = 0;
   state->score = 0;
   game_state_deal(state);
   labels_flush(&state->labels);
   labels_clear(&state->labels);
}

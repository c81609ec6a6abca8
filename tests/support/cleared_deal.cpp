// cleared_deal.cpp: the search for a deal that a greedy player clears.
#include "support/cleared_deal.h"
#include "headless/headless.h"
#include "support/fresh_game.h"

// The move the player makes next, the card and where it presses it: false when it has none.
static bool next_click(const GREEDY_PLAYER *player, const GAME_STATE *state, PLAYED_CLICK *click) {
   int p = greedy_card(state, player->choice);
   click->slot = p >= 0 ? state->cards[p].slot : -1;
   if (p < 0) {
      if (state->stock_end == STOCK_END_EMPTY)
         return false;
      p = state->slot_pos[state->stock_end - 1];
   }
   return player->press_point(state, p, &click->x, &click->y);
}

bool greedy_clears_round(const GREEDY_PLAYER *player, unsigned clock,
                         std::vector<PLAYED_CLICK> *clicks) {
   // The record is large: one, kept between rounds.
   static GAME_STATE state;
   headless_start();
   fresh_game(&state, clock, SCREEN_TITLE);
   player->click(&state, PLAY_NOW_X, PLAY_NOW_Y);
   clicks->clear();
   PLAYED_CLICK click;
   while (state.screen == SCREEN_PLAY && next_click(player, &state, &click)) {
      int stock_before = state.stock_end;
      player->click(&state, click.x, click.y);
      // The real play turn must have made the move the player asked for.
      bool made = click.slot >= 0 ? state.cards[WASTE_POS].slot == click.slot
                                  : state.stock_end == stock_before - 1;
      if (!made)
         break;
      click.run = state.run;
      clicks->push_back(click);
   }
   bool cleared = state.screen == SCREEN_ROUND_OVER;
   labels_flush(&state.labels);
   labels_clear(&state.labels);
   return cleared;
}

unsigned first_cleared_deal(const GREEDY_PLAYER *player, unsigned first, unsigned count,
                            bool (*accept)(const std::vector<PLAYED_CLICK> &clicks),
                            std::vector<PLAYED_CLICK> *clicks) {
   for (unsigned clock = first; clock - first < count; clock++) {
      if (greedy_clears_round(player, clock, clicks) && (!accept || accept(*clicks)))
         return clock;
   }
   return 0;
}

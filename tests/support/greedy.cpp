// greedy.cpp: a simple player for tests: where to click next for a useful move.
#include "greedy.h"

static int neighbours(int r, int t) {
   return r == t + 1 || r == t - 1 || (r == 1 && t == 13) || (r == 13 && t == 1);
}

void greedy_target(const GAME_STATE *state, int *x, int *y) {
   // The middle of each dialog button; the table origin is (38, 91).
   if (state->screen == SCREEN_TITLE) {
      *x = 320, *y = 342;
      return;
   }
   if (state->screen == SCREEN_ROUND_OVER) {
      *x = 320, *y = 292;
      return;
   }
   if (state->screen == SCREEN_GAME_OVER) {
      *x = 320, *y = 288;
      return;
   }
   int top = state->cards[WASTE_POS].rank;
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD *c = &state->cards[p];
      if (c->pile == PILE_TABLEAU && c->face_up && neighbours(c->rank, top)) {
         // Low on the card: only its own covering cards (gone) lie there.
         *x = 38 + c->x + 27;
         *y = 91 + c->y + 60;
         return;
      }
   }
   if (state->stock_end > STOCK_END_EMPTY) {
      // The right edge of the top stock card, clear of the fan below it.
      *x = 38 + 13 * (state->stock_end - 1) - 359 + 50;
      *y = 91 + 221 + 36;
      return;
   }
   *x = 70, *y = 348; // the empty stock place
}

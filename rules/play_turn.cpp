// play_turn.cpp: one frame of play: clicks become stock draws and runs, cards fly, the round ends.
#include "rules/play_turn.h"
#include "rules/labels.h"
#include "rules/scoring.h"
#include "rules/waste.h"
#include <allegro/mouse.h>

enum {
   PEAK_TOP_LAST = 2,       // slots 0, 1 and 2 are the peak tops
   TURNABLE_SLOT_LAST = 17, // rows 0..2 are dealt face down
   PEAK_LABEL_DY = 40,      // the peak bonus label starts below the run label
   BANNER_CYCLE = 100,
   FIRST_STOCK_X = 5, // table place of stock slot 28, where the empty stock is clicked
   FIRST_STOCK_Y = WASTE_Y,
   RANK_ACE = 1,
   RANK_KING = 13
};

int ranks_neighbour(int r, int t) {
   return r == t + 1 || r == t - 1 || (r == RANK_ACE && t == RANK_KING) ||
          (r == RANK_KING && t == RANK_ACE);
}

// The left button is down and this press has not acted yet; read live.
static int press_can_act(const GAME_STATE *state) {
   return (mouse_b & 1) && !state->click_latch;
}

// Whether the pointer lies on a card's picture placed at table (x, y), bounds inclusive.
static int pointer_on_card(int x, int y) {
   int sx = table_to_screen_x(x);
   int sy = table_to_screen_y(y);
   return sx <= mouse_x && mouse_x <= sx + CARD_HIT_W && sy <= mouse_y &&
          mouse_y <= sy + CARD_HIT_H;
}

static void draw_from_stock(GAME_STATE *state) {
   state->run = 0;
   state->stock_end--;
   // Whichever stock card was hit, the top one (highest slot) is drawn.
   move_to_waste(state->cards, state->slot_pos[state->stock_end], state->animate);
   state->click_latch = 1;
}

static void play_tableau_card(GAME_STATE *state, int p) {
   const CARD *card = &state->cards[p];
   if (ranks_neighbour(card->rank, state->cards[WASTE_POS].rank)) {
      int x = card->x;
      int y = card->y;
      if (card->slot <= PEAK_TOP_LAST) {
         state->peaks_cleared++;
         labels_add(&state->labels, x, y + PEAK_LABEL_DY, LABEL_TARGET_X, LABEL_TARGET_Y,
                    state->animate, peak_bonus(state->round, state->peaks_cleared));
         state->check_peaks = 1;
      }
      state->run++;
      labels_add(&state->labels, x, y, LABEL_TARGET_X, LABEL_TARGET_Y, state->animate,
                 run_value(state->run));
      move_to_waste(state->cards, p, state->animate);
      state->check_uncover = 1;
   }
   // A face-up card that does not match swallows the press all the same.
   state->click_latch = 1;
}

static int off_tableau(const GAME_STATE *state, int slot) {
   return state->cards[state->slot_pos[slot]].pile != PILE_TABLEAU;
}

void play_turn(GAME_STATE *state) {
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD *card = &state->cards[p];
      if (press_can_act(state) && pointer_on_card(card->x, card->y)) {
         if (card->pile == PILE_STOCK)
            draw_from_stock(state);
         else if (card->pile == PILE_TABLEAU && card->face_up)
            play_tableau_card(state, p);
         // A face-down tableau card or a waste card lets the press pass on.
      }
      // After a move the card at p is another one; every flying card gets
      // exactly one step per turn, the moved card when p reaches the waste.
      if (state->cards[p].flying)
         step_flight(&state->cards[p]);
   }

   for (int p = 0; p < CARD_COUNT; p++)
      state->slot_pos[state->cards[p].slot] = p;

   if (state->check_peaks) {
      if (off_tableau(state, 0) && off_tableau(state, 1) && off_tableau(state, 2))
         state->screen = SCREEN_ROUND_OVER;
      state->check_peaks = 0;
   }

   if (state->check_uncover) {
      for (int s = 0; s <= TURNABLE_SLOT_LAST; s++) {
         CARD *card = &state->cards[state->slot_pos[s]];
         if (!card->face_up && off_tableau(state, card->cover_left) &&
             off_tableau(state, card->cover_right))
            card->face_up = 1;
      }
      state->check_uncover = 0;
   }

   if (state->banner_timer != 0)
      state->banner_timer = (state->banner_timer + 1) % BANNER_CYCLE;

   if (press_can_act(state) && state->stock_end == STOCK_END_EMPTY &&
       pointer_on_card(FIRST_STOCK_X, FIRST_STOCK_Y))
      state->screen = SCREEN_GAME_OVER;
}

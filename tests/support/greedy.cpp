// greedy.cpp: a simple player for tests and tools: which card to take next and where to click.
#include "support/greedy.h"
#include "rules/play_turn.h"

enum { SEARCH_BUDGET = 20000 }; // positions the longest-run search looks at per candidate

static bool takes_press(const CARD &c) {
   return c.pile == PILE_TABLEAU && c.face_up;
}

// Face-up tableau cards other than 'except' that would match rank r.
static int matches_for(const GAME_STATE *state, int r, int except) {
   int count = 0;
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD &c = state->cards[p];
      if (p != except && takes_press(c) && ranks_neighbour(c.rank, r))
         count++;
   }
   return count;
}

// The tableau by slot, for looking ahead without touching the game's record.
struct TABLEAU_MODEL {
   int rank[TABLEAU_COUNT];
   int present[TABLEAU_COUNT];
};

static bool model_face_up(const TABLEAU_MODEL *model, int slot) {
   if (slot >= (int)(sizeof TABLEAU_COVER / sizeof *TABLEAU_COVER))
      return true; // the bottom row, which nothing covers
   int left = TABLEAU_COVER[slot];
   return !model->present[left] && !model->present[left + 1];
}

// The longest row of tableau moves that can follow a waste top of rank top.
static int longest_run(TABLEAU_MODEL *model, int top, int *budget) {
   if (--*budget <= 0)
      return 0;
   int best = 0;
   for (int s = 0; s < TABLEAU_COUNT; s++) {
      if (!model->present[s] || !model_face_up(model, s) || !ranks_neighbour(model->rank[s], top))
         continue;
      model->present[s] = 0;
      int length = 1 + longest_run(model, model->rank[s], budget);
      model->present[s] = 1;
      if (length > best)
         best = length;
   }
   return best;
}

static TABLEAU_MODEL model_of(const GAME_STATE *state) {
   TABLEAU_MODEL model;
   for (int s = 0; s < TABLEAU_COUNT; s++) {
      const CARD &c = state->cards[state->slot_pos[s]];
      model.rank[s] = c.rank;
      model.present[s] = c.pile == PILE_TABLEAU;
   }
   return model;
}

// How good taking the card at position p is; the first of the highest wins.
static int value_of(const GAME_STATE *state, int p, GREEDY_CHOICE choice) {
   const CARD &c = state->cards[p];
   switch (choice) {
   case GREEDY_MOST_MATCHES:
      return 4 * matches_for(state, c.rank, p) + (c.slot < 3 ? 1 : 0);
   case GREEDY_LONGEST_RUN: {
      TABLEAU_MODEL model = model_of(state);
      int budget = SEARCH_BUDGET;
      model.present[c.slot] = 0;
      return 1 + longest_run(&model, c.rank, &budget);
   }
   case GREEDY_FIRST:
      break;
   }
   return 0;
}

int greedy_matches(const GAME_STATE *state, int *positions) {
   int top = state->cards[WASTE_POS].rank, count = 0;
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD &c = state->cards[p];
      if (takes_press(c) && ranks_neighbour(c.rank, top))
         positions[count++] = p;
   }
   return count;
}

int greedy_card(const GAME_STATE *state, GREEDY_CHOICE choice) {
   // Tableau cards keep their deal order among the positions, so the first
   // in position order is also the highest on the table.
   int matches[TABLEAU_COUNT];
   int count = greedy_matches(state, matches);
   int best = -1, best_value = -1;
   for (int i = 0; i < count; i++) {
      int p = matches[i];
      int value = value_of(state, p, choice);
      if (value > best_value) {
         best = p;
         best_value = value;
      }
   }
   return best;
}

void greedy_card_point(const GAME_STATE *state, int p, int *x, int *y) {
   const CARD &c = state->cards[p];
   *x = TABLE_ORIGIN_X + c.x + CARD_PRESS_X;
   *y = TABLE_ORIGIN_Y + c.y + CARD_PRESS_Y;
}

void greedy_target(const GAME_STATE *state, int *x, int *y) {
   if (state->screen == SCREEN_TITLE) {
      *x = PLAY_NOW_X, *y = PLAY_NOW_Y;
   } else if (state->screen == SCREEN_ROUND_OVER) {
      *x = OK_X, *y = OK_Y;
   } else if (state->screen == SCREEN_GAME_OVER) {
      *x = PLAY_AGAIN_X, *y = PLAY_AGAIN_Y;
   } else {
      int p = greedy_card(state, GREEDY_FIRST);
      if (p >= 0)
         greedy_card_point(state, p, x, y);
      else
         *x = STOCK_CLICK_X, *y = STOCK_CLICK_Y;
   }
}

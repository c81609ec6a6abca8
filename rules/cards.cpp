// cards.cpp: the card table's layout and the deal of a round.
#include "rules/cards.h"
#include <stdlib.h>

// Tableau slot -> column (27 px units) and row (36 px units), and the slot of
// the card overlapping it on the left one row down (the right one is the next
// slot); -1 in the bottom row, which nothing covers.
static const int32_t tableau_column[TABLEAU_COUNT] = {3, 9, 15, 2,  4,  8,  10, 14, 16, 1,
                                                      3, 5, 7,  9,  11, 13, 15, 17, 0,  2,
                                                      4, 6, 8,  10, 12, 14, 16, 18};
static const int32_t tableau_row[TABLEAU_COUNT] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2,
                                                   2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
static const int32_t tableau_cover[TABLEAU_COUNT] = {3,  5,  7,  9,  10, 12, 13, 15, 16, 18,
                                                     19, 20, 21, 22, 23, 24, 25, 26, -1, -1,
                                                     -1, -1, -1, -1, -1, -1, -1, -1};

enum {
   FIRST_FACE_UP_SLOT = 18, // the bottom row is dealt face up
   SHUFFLE_SWAPS = 1000,
   COLUMN_UNIT = 27,
   ROW_UNIT = 36,
   TABLE_MARGIN = 5,
   STOCK_SPACING = 13,
   STOCK_X_OFFSET = 359 // stock slot s lies at x = 13 s - 359: 5 for slot 28
};

void deal_cards(CARD *cards) {
   for (int suit = 0; suit < 4; suit++) {
      for (int rank = 1; rank <= 13; rank++) {
         CARD *card = &cards[suit * 13 + rank - 1];
         card->suit = suit;
         card->rank = (uint16_t)rank;
      }
   }

   for (int i = 0; i < SHUFFLE_SWAPS; i++) {
      int a = rand() % CARD_COUNT;
      int b = rand() % CARD_COUNT;
      CARD saved = cards[a];
      cards[a] = cards[b];
      cards[b] = saved;
   }

   for (int p = 0; p < CARD_COUNT; p++) {
      CARD *card = &cards[p];
      if (p < TABLEAU_COUNT) {
         card->x = COLUMN_UNIT * tableau_column[p] + TABLE_MARGIN;
         card->y = ROW_UNIT * tableau_row[p] + TABLE_MARGIN;
         card->cover_left = tableau_cover[p];
         card->cover_right = tableau_cover[p] == -1 ? -1 : tableau_cover[p] + 1;
         card->face_up = p >= FIRST_FACE_UP_SLOT;
         card->pile = PILE_TABLEAU;
      } else if (p < WASTE_POS) {
         card->x = STOCK_SPACING * p - STOCK_X_OFFSET;
         card->y = WASTE_Y;
         card->face_up = 0;
         card->pile = PILE_STOCK;
      } else {
         card->x = WASTE_X;
         card->y = WASTE_Y;
         card->face_up = 1;
         card->pile = PILE_WASTE;
      }
      card->flying = 0;
      card->slot = p;
   }
}

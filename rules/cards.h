// cards.h: the card table, its deal, and the screen place of a table point.
#pragma once
#include "shell/screen_centre.h"
#include <stdint.h>

// A card's place in the table's piles.
enum { PILE_TABLEAU = 0, PILE_STOCK = 1, PILE_WASTE = 2 };

enum {
   CARD_COUNT = 52,
   TABLEAU_COUNT = 28, // slots 0..27
   STOCK_FIRST = 28,   // stock slots 28..50
   WASTE_POS = 51,     // position of the waste top
   WASTE_X = 369,      // table place of the waste
   WASTE_Y = 221,
   TABLE_LEFT = -282, // table origin relative to the screen centre
   TABLE_TOP = -149,
   CARD_HIT_W = 54, // a card's hit rectangle reaches this far, inclusive
   CARD_HIT_H = 72,
   STOCK_END_FULL = 51, // stock_end after a deal
   STOCK_END_EMPTY = 28 // stock_end once the stock is used up
};

// One card. Its identity is the slot it was dealt to; its index in the
// table is its position (drawing and hit-test order).
struct CARD {
   int32_t suit;  // 0..3, selects the set of faces only
   uint16_t rank; // 1 = Ace .. 13 = King
   int32_t x, y;  // table place of the top-left corner
   int32_t face_up;
   int32_t slot;       // 0..51, where it was dealt
   int32_t cover_left; // tableau: slots of the two cards that overlap it, -1 for none
   int32_t cover_right;
   int32_t pile;
   int32_t flying; // on its way to the waste
   int32_t from_x, from_y, to_x, to_y;
   uint32_t step; // frames of the flight done
};

// Ordered deck, 1000 random swaps, then the layout: 28 tableau cards in three
// peaks, 23 stock cards, one face-up waste card. Draws from rand().
void deal_cards(CARD *cards);

// The screen place of a table point.
inline int table_to_screen_x(int x) {
   return screen_cx() + TABLE_LEFT + x;
}
inline int table_to_screen_y(int y) {
   return screen_cy() + TABLE_TOP + y;
}

// index_glyphs.cpp: the pixel glyphs of the corner indices, with two-pixel stems for a bold look.
#include "index_glyphs.h"
#include "suit_shapes.h"

#include <string.h>

// Defines the row array and the glyph that points to it. The height comes from the number of
// strings, so adding a row needs no other edit. The width stays 0 here: take glyphs through
// sized(), never directly.
#define GLYPH(name, ...)                                                                           \
   static const char *const name##_rows[] = {__VA_ARGS__};                                         \
   static const INDEX_GLYPH name = {0, (int)(sizeof name##_rows / sizeof name##_rows[0]),          \
                                    name##_rows}

// The glyph with its width, the length of its rows.
static INDEX_GLYPH sized(const INDEX_GLYPH &g) {
   // Only the small struct is copied. The rows still point to static strings, so the result stays
   // valid for the whole run. The first row speaks for all, so every row of a glyph must have the
   // same length.
   INDEX_GLYPH out = g;
   out.w = (int)strlen(g.rows[0]);
   return out;
}

// clang-format off
GLYPH(rank_a, "..XX..", ".XXXX.", "XX..XX", "XX..XX", "XXXXXX", "XX..XX", "XX..XX", "XX..XX");
GLYPH(rank_2, ".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..", ".XX...", "XX....", "XXXXXX");
GLYPH(rank_3, ".XXXX.", "XX..XX", "....XX", "..XXX.", "....XX", "....XX", "XX..XX", ".XXXX.");
GLYPH(rank_4, "...XX.", "..XXX.", ".XXXX.", "XX.XX.", "XXXXXX", "...XX.", "...XX.", "...XX.");
GLYPH(rank_5, "XXXXXX", "XX....", "XXXXX.", "....XX", "....XX", "....XX", "XX..XX", ".XXXX.");
GLYPH(rank_6, "..XXX.", ".XX...", "XX....", "XXXXX.", "XX..XX", "XX..XX", "XX..XX", ".XXXX.");
GLYPH(rank_7, "XXXXXX", "....XX", "...XX.", "...XX.", "..XX..", "..XX..", ".XX...", ".XX...");
GLYPH(rank_8, ".XXXX.", "XX..XX", "XX..XX", ".XXXX.", "XX..XX", "XX..XX", "XX..XX", ".XXXX.");
GLYPH(rank_9, ".XXXX.", "XX..XX", "XX..XX", "XX..XX", ".XXXXX", "....XX", "...XX.", ".XXX..");
// Both digits share one glyph: the 1 takes columns 0..2, column 3 is the gap, and the 0 takes
// columns 4..8. Its width therefore comes out as 9, against 6 for the other ranks.
GLYPH(rank_10, ".XX..XXX.", "XXX.XX.XX", ".XX.XX.XX", ".XX.XX.XX", ".XX.XX.XX", ".XX.XX.XX",
      ".XX.XX.XX", ".XX..XXX.");
GLYPH(rank_j, "..XXXX", "....XX", "....XX", "....XX", "....XX", "XX..XX", "XX..XX", ".XXXX.");
GLYPH(rank_q, ".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX.XXX", ".XXXX.", "....XX");
GLYPH(rank_k, "XX..XX", "XX.XX.", "XXXX..", "XXX...", "XXXX..", "XX.XX.", "XX..XX", "XX..XX");
// The four suit marks are 7 x 7. The odd width leaves a single middle column, 3, for the points of
// the heart, diamond and spade.
GLYPH(suit_heart, ".XX.XX.", "XXXXXXX", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X...");
GLYPH(suit_diamond, "...X...", "..XXX..", ".XXXXX.", "XXXXXXX", ".XXXXX.", "..XXX..", "...X...");
GLYPH(suit_club, "..XXX..", ".XXXXX.", "..XXX..", "XX.X.XX", "XXXXXXX", "XX.X.XX", "..XXX..");
GLYPH(suit_spade, "...X...", "..XXX..", ".XXXXX.", "XXXXXXX", "XXXXXXX", "XX.X.XX", "..XXX..");
// clang-format on

INDEX_GLYPH index_rank(int rank) {
   // The order must follow the ranks, since rank - 1 is the index: the Ace, 1, reads place 0 and
   // the King, 13, place 12. The rank is not checked, so callers must keep to 1..13.
   static const INDEX_GLYPH *ranks[] = {&rank_a, &rank_2, &rank_3, &rank_4, &rank_5,
                                        &rank_6, &rank_7, &rank_8, &rank_9, &rank_10,
                                        &rank_j, &rank_q, &rank_k};
   return sized(*ranks[rank - 1]);
}

INDEX_GLYPH index_suit(int suit) {
   switch (suit) {
   case SUIT_HEARTS:
      return sized(suit_heart);
   case SUIT_CLUBS:
      return sized(suit_club);
   case SUIT_DIAMONDS:
      return sized(suit_diamond);
   // Spades, and any value that is not one of the three suits above.
   default:
      return sized(suit_spade);
   }
}

// index_glyphs.h: the corner indices' ranks and suit marks, set pixel by pixel so they stay crisp.
#pragma once

// One glyph: rows of 'X' (ink) and '.' (paper), all of one width.
struct INDEX_GLYPH {
   int w, h;
   const char *const *rows;
};

// The rank's glyph, 1 (Ace) .. 13 (King): 6 x 8, the 10 9 x 8.
INDEX_GLYPH index_rank(int rank);
// The suit mark under it, 7 wide and 7 or 8 tall.
INDEX_GLYPH index_suit(int suit);

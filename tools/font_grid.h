// font_grid.h: a typeface rendered 1-bit with FreeType into the glyph grid that dat grabs as a
// font.
#pragma once
#include "indexed_image.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <string>

enum {
   FONT_GRID_FIRST = 32, // space
   FONT_GRID_LAST = 126, // tilde
   FONT_GRID_INK = 1,    // any index but 0 and 255 makes dat take a mono font
   FONT_GRID_BORDER = 255
};

// Characters FONT_GRID_FIRST..FONT_GRID_LAST at the pixel size, hinted for
// 1-bit output, each in a cell as wide as its advance and as tall as the
// tallest ascent plus the deepest descent, cells separated by the border
// index. With tight set, a glyph with clear columns on both sides of its ink
// gives up one of them (DejaVu is set wide for the small boxes of the game).
// Returns "" or the problem.
std::string font_grid_render(FT_Face face, int pixels, int tight, INDEXED_IMAGE *out);

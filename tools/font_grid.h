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

// Characters FONT_GRID_FIRST..FONT_GRID_LAST at the em size in pixels (it
// may be fractional), hinted for 1-bit output by the face's own instructions
// or, with autohint set, by FreeType's autohinter. Each glyph sits in a cell
// as wide as its ink and one clear column (the space keeps its hinted
// advance), and as tall as the tallest ascent plus the deepest descent; cells
// are separated by the border index. The ten digits share one width, that of
// most of them (a wider one is rendered a little narrower). Returns "" or the
// problem.
std::string font_grid_render(FT_Face face, double pixels, int autohint, INDEXED_IMAGE *out);

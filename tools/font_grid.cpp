// font_grid.cpp: rendering the fonts' glyph grids with FreeType's monochrome hinting.
#include "font_grid.h"
#include <algorithm>
#include <vector>

struct GLYPH_CELL {
   int w;                   // cell width: the hinted advance, or more if the ink reaches further
   int left, top;           // ink's place: left edge in the cell, rows above the baseline
   int rows, cols;          // ink size
   std::vector<uint8_t> on; // rows * cols, 1 where the pixel is set
};

static std::string render_glyph(FT_Face face, int c, int autohint, GLYPH_CELL *cell) {
   FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
   if (autohint)
      flags |= FT_LOAD_FORCE_AUTOHINT;
   if (FT_Load_Char(face, c, flags))
      return "glyph " + std::to_string(c) + " does not load";
   FT_GlyphSlot g = face->glyph;
   if (g->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && g->bitmap.rows > 0)
      return "glyph " + std::to_string(c) + " is not 1-bit";
   // The hinted advance already holds the side bearings whole pixels wide, so
   // letters are spaced as the hinting set them. Ink that starts left of the
   // pen moves into the cell and widens it.
   cell->left = std::max(0, (int)g->bitmap_left);
   cell->top = g->bitmap_top;
   cell->rows = g->bitmap.rows;
   cell->cols = g->bitmap.width;
   cell->w = std::max((int)((g->advance.x + 32) >> 6), cell->left + cell->cols);
   // Ink that fills its cell edge to edge (the bar of "t" at small sizes)
   // would meet the ink of a neighbour that also has no clear column there:
   // it gets one on its left.
   if (cell->cols > 0 && cell->left == 0 && cell->cols == cell->w) {
      cell->left = 1;
      cell->w++;
   }
   cell->on.assign((size_t)cell->rows * cell->cols, 0);
   for (int y = 0; y < cell->rows; y++)
      for (int x = 0; x < cell->cols; x++) {
         const unsigned char *row = g->bitmap.buffer + y * g->bitmap.pitch;
         cell->on[y * cell->cols + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      }
   return "";
}

std::string font_grid_render(FT_Face face, double pixels, int autohint, INDEXED_IMAGE *out) {
   // A face cairo shares keeps cairo's last transform (the turned corner
   // indices of the cards); glyphs for the grid stand upright.
   FT_Set_Transform(face, NULL, NULL);
   if (pixels <= 0 || FT_Set_Char_Size(face, 0, (FT_F26Dot6)(pixels * 64 + 0.5), 72, 72))
      return "size " + std::to_string(pixels) + " is not available";
   std::vector<GLYPH_CELL> cells(FONT_GRID_LAST - FONT_GRID_FIRST + 1);
   int ascent = 0, descent = 0;
   for (size_t i = 0; i < cells.size(); i++) {
      std::string problem = render_glyph(face, FONT_GRID_FIRST + (int)i, autohint, &cells[i]);
      if (!problem.empty())
         return problem;
      if (cells[i].rows > 0) {
         ascent = std::max(ascent, cells[i].top);
         descent = std::max(descent, cells[i].rows - cells[i].top);
      }
   }
   // Figures of one width: each digit's cell widens to the widest digit's,
   // its ink centred, so that numbers keep their width as they change.
   int figure_w = 0;
   for (int c = '0'; c <= '9'; c++)
      figure_w = std::max(figure_w, cells[c - FONT_GRID_FIRST].w);
   for (int c = '0'; c <= '9'; c++) {
      GLYPH_CELL &cell = cells[c - FONT_GRID_FIRST];
      cell.left += (figure_w - cell.w) / 2;
      cell.w = figure_w;
   }
   const int per_row = 16;
   int h = ascent + descent;
   int grid_rows = ((int)cells.size() + per_row - 1) / per_row;
   int width = 1;
   for (int r = 0; r < grid_rows; r++) {
      int row_width = 1;
      for (int k = r * per_row; k < std::min((int)cells.size(), (r + 1) * per_row); k++)
         row_width += cells[k].w + 1;
      width = std::max(width, row_width);
   }
   *out = image_create(width, 1 + grid_rows * (h + 1), FONT_GRID_BORDER);
   for (size_t i = 0; i < cells.size(); i++) {
      const GLYPH_CELL &cell = cells[i];
      int r = (int)i / per_row;
      int x0 = 1;
      for (size_t k = r * per_row; k < i; k++)
         x0 += cells[k].w + 1;
      int y0 = 1 + r * (h + 1);
      for (int y = 0; y < h; y++)
         for (int x = 0; x < cell.w; x++)
            image_at(out, x0 + x, y0 + y) = 0;
      for (int y = 0; y < cell.rows; y++)
         for (int x = 0; x < cell.cols; x++) {
            int row = ascent - cell.top + y;
            if (cell.on[y * cell.cols + x] && row >= 0 && row < h)
               image_at(out, x0 + cell.left + x, y0 + row) = FONT_GRID_INK;
         }
   }
   return "";
}

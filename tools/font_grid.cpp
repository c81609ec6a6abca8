// font_grid.cpp: rendering the fonts' glyph grids with FreeType's monochrome hinting.
#include "font_grid.h"
#include <algorithm>
#include <vector>

struct GLYPH_CELL {
   int w;                   // cell width: the ink and one clear column (the space: its advance)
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
   // The ink's columns: the bitmap may carry blank ones at its sides.
   int first = g->bitmap.width, last = -1;
   for (int y = 0; y < (int)g->bitmap.rows; y++)
      for (int x = 0; x < (int)g->bitmap.width; x++)
         if ((g->bitmap.buffer[y * g->bitmap.pitch + (x >> 3)] >> (7 - (x & 7))) & 1) {
            first = std::min(first, x);
            last = std::max(last, x);
         }
   cell->top = g->bitmap_top;
   cell->rows = last < 0 ? 0 : g->bitmap.rows;
   cell->cols = last < 0 ? 0 : last - first + 1;
   // Letters are spaced by their ink, as hand-set bitmap fonts are: the ink
   // starts the cell and one clear column ends it, so every two letters stand
   // one column apart and the space (its hinted advance) reads as a word gap.
   // The hinted advances are uneven at these sizes ("E xit").
   cell->left = 0;
   cell->w = cell->cols > 0 ? cell->cols + 1 : (int)((g->advance.x + 32) >> 6);
   cell->on.assign((size_t)cell->rows * cell->cols, 0);
   for (int y = 0; y < cell->rows; y++)
      for (int x = 0; x < cell->cols; x++) {
         const unsigned char *row = g->bitmap.buffer + y * g->bitmap.pitch;
         int bx = first + x;
         cell->on[y * cell->cols + x] = (row[bx >> 3] >> (7 - (bx & 7))) & 1;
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
   // Figures of one width, the ink width most digits have: a narrower digit
   // is centred in it, a wider one drawn a little narrower until it fits, so
   // that numbers keep their width as they change.
   int count[64] = {0}, figure_w = 0;
   for (int c = '0'; c <= '9'; c++) {
      int w = std::min(63, cells[c - FONT_GRID_FIRST].cols);
      count[w]++;
      if (count[w] > count[figure_w] || (count[w] == count[figure_w] && w < figure_w))
         figure_w = w;
   }
   for (int c = '0'; c <= '9'; c++) {
      GLYPH_CELL &cell = cells[c - FONT_GRID_FIRST];
      for (int step = 1; cell.cols > figure_w && step <= 8; step++) {
         FT_Matrix narrower = {(FT_Fixed)(0x10000 * (1 - 0.05 * step)), 0, 0, 0x10000};
         FT_Set_Transform(face, &narrower, NULL);
         std::string problem = render_glyph(face, c, autohint, &cell);
         FT_Set_Transform(face, NULL, NULL);
         if (!problem.empty())
            return problem;
      }
      if (cell.cols > figure_w)
         return std::string("figure ") + (char)c + " does not narrow to the others' width";
      cell.left = (figure_w - cell.cols) / 2;
      cell.w = figure_w + 1;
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

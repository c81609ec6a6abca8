// icon_mark.cpp: the mark of the desktop icons and the window icon, drawn from the cards' shapes.
#include "icon_mark.h"
#include "suit_shapes.h"
#include <math.h>

// A card of w x h centred on the origin; line is the edge's width.
static void card_shape(cairo_t *cr, const ART *art, double w, double h, double r, double line,
                       const char *fill) {
   art_rounded_rect(cr, -w / 2, -h / 2, w, h, r);
   art_colour(cr, art, fill);
   cairo_fill_preserve(cr);
   cairo_set_line_width(cr, line);
   art_colour(cr, art, "card_edge");
   cairo_stroke(cr);
}

// The back's field: dark blue inside a white margin, with a light lattice when there is room.
static void back_field(cairo_t *cr, const ART *art, double w, double h, double margin, double line,
                       int lattice) {
   double fw = w - 2 * margin, fh = h - 2 * margin;
   art_rounded_rect(cr, -fw / 2, -fh / 2, fw, fh, margin * 0.8);
   art_colour(cr, art, "back_dark");
   cairo_fill_preserve(cr);
   if (!lattice) {
      cairo_new_path(cr);
      return;
   }
   cairo_save(cr);
   cairo_clip(cr);
   art_colour(cr, art, "back_light");
   cairo_set_line_width(cr, line);
   double step = fw / 4;
   for (int k = -8; k <= 8; k++) {
      double d = k * step;
      cairo_move_to(cr, d - fh, -fh);
      cairo_line_to(cr, d + fh, fh);
      cairo_move_to(cr, d + fh, -fh);
      cairo_line_to(cr, d - fh, fh);
   }
   cairo_stroke(cr);
   cairo_restore(cr);
}

// A card on whole pixels: columns left .. left + w - 1, rows top .. top + h - 1,
// its one-pixel edge on the outermost of them; cr is left at its middle.
static void pixel_card(cairo_t *cr, const ART *art, int left, int top, int w, int h,
                       const char *fill) {
   cairo_translate(cr, left + w / 2.0, top + h / 2.0);
   card_shape(cr, art, w - 1, h - 1, 1.5, 1, fill);
}

// The heart of the 16 px mark, pixel by pixel: at that size an outline blurs.
static void pixel_heart(cairo_t *cr, int left, int top) {
   static const char *rows[] = {".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
   for (int y = 0; y < 6; y++)
      for (int x = 0; x < 7; x++)
         if (rows[y][x] == 'X')
            cairo_rectangle(cr, left + x, top + y, 1, 1);
   cairo_fill(cr);
}

// 16 and 24 px: upright cards on whole pixels, so every edge is one crisp pixel row.
static void small_mark(cairo_t *cr, const ART *art, int size) {
   double u = size / 16.0;
   cairo_save(cr);
   int w = (int)round(9 * u), h = (int)round(12 * u);
   pixel_card(cr, art, (int)round(1 * u), (int)round(1 * u), w, h, "white");
   back_field(cr, art, w - 1, h - 1, 2 * u - 0.5, 1, 0);
   cairo_restore(cr);
   cairo_save(cr);
   if (size == 16) {
      pixel_card(cr, art, 4, 3, 11, 12, "white");
      cairo_identity_matrix(cr);
      art_colour(cr, art, "red");
      pixel_heart(cr, 6, 6);
   } else {
      pixel_card(cr, art, (int)round(5 * u), (int)round(3 * u), (int)round(10 * u),
                 (int)round(12.5 * u), "white");
      art_colour(cr, art, "red");
      suit_path(cr, SUIT_HEARTS, 0, 0.2 * u, 7.6 * u, 0);
      cairo_fill(cr);
   }
   cairo_restore(cr);
}

// 32 px and up: the cards fanned, the front one with its corner index.
static void large_mark(cairo_t *cr, const ART *art, int size) {
   double s = size, line = fmax(1.0, s / 52);
   double w = 0.54 * s, h = 0.74 * s, r = 0.07 * s;
   cairo_save(cr);
   cairo_translate(cr, 0.36 * s, 0.45 * s);
   cairo_rotate(cr, -0.24);
   card_shape(cr, art, w, h, r, line, "white");
   back_field(cr, art, w, h, 0.07 * s, fmax(1.0, s / 64), 1);
   cairo_restore(cr);
   cairo_save(cr);
   cairo_translate(cr, 0.62 * s, 0.55 * s);
   cairo_rotate(cr, 0.14);
   // A soft shadow where the front card lies on the back.
   art_rounded_rect(cr, -w / 2 - line, -h / 2 + line, w, h, r);
   art_colour(cr, art, "black", 0.18);
   cairo_fill(cr);
   card_shape(cr, art, w, h, r, line, "white");
   art_colour(cr, art, "red");
   suit_path(cr, SUIT_HEARTS, -0.01 * s, 0.02 * s, 0.36 * s, 0);
   cairo_fill(cr);
   if (size >= 48) {
      double ix = -w / 2 + 0.085 * s, iy = -h / 2 + 0.15 * s;
      art_text(cr, art->cairo_bold, 0.15 * s, "A", ix, iy, ALIGN_CENTRE);
      suit_path(cr, SUIT_HEARTS, ix, iy + 0.075 * s, 0.09 * s, 0);
      cairo_fill(cr);
   }
   cairo_restore(cr);
}

void icon_mark(cairo_t *cr, const ART *art, int size) {
   if (size < 32)
      small_mark(cr, art, size);
   else
      large_mark(cr, art, size);
}

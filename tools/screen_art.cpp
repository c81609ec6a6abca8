// screen_art.cpp: pointer, corner ornament, and the pictures of the title and game-over panels.
#include "screen_art.h"
#include "suit_shapes.h"
#include <math.h>

// Pictures on the light blue panels blend their edges into it.
static const int PANEL_EDGE_ALPHA = 96;

INDEXED_IMAGE pointer_arrow(const ART *art) {
   const int w = 12, h = 19;
   cairo_surface_t *surface = art_surface(w, h);
   cairo_t *cr = cairo_create(surface);
   cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
   // The arrow's outline; pixels are taken where their centres fall inside.
   cairo_move_to(cr, 0, 0);
   cairo_line_to(cr, 0, 16.2);
   cairo_line_to(cr, 3.9, 12.6);
   cairo_line_to(cr, 6.6, 18.6);
   cairo_line_to(cr, 9.1, 17.5);
   cairo_line_to(cr, 6.5, 11.6);
   cairo_line_to(cr, 11.8, 11.6);
   cairo_close_path(cr);
   cairo_set_source_rgb(cr, 1, 1, 1);
   cairo_fill(cr);
   cairo_destroy(cr);
   cairo_surface_flush(surface);
   // Every pixel of the shape that touches the outside (or the picture's
   // edge) is black, the rest white: a one-pixel black outline.
   const unsigned char *data = cairo_image_surface_get_data(surface);
   int stride = cairo_image_surface_get_stride(surface);
   auto inside = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= w || y >= h)
         return false;
      return (((const uint32_t *)(data + y * stride))[x] >> 24) != 0;
   };
   int black = art->palette.index_of.at("black");
   int white = art->palette.index_of.at("white");
   INDEXED_IMAGE img = image_create(w, h, 0);
   for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
         if (!inside(x, y))
            continue;
         bool edge =
             !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
         image_at(&img, x, y) = (uint8_t)(edge ? black : white);
      }
   cairo_surface_destroy(surface);
   return img;
}

INDEXED_IMAGE corner_ornament(const ART *art) {
   cairo_surface_t *surface = art_surface(6, 6);
   cairo_t *cr = cairo_create(surface);
   cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
   // A black-rimmed gold block with an olive heart, matching the frame's lines.
   art_colour(cr, art, "black");
   cairo_rectangle(cr, 0, 0, 6, 6);
   cairo_fill(cr);
   art_colour(cr, art, "gold");
   cairo_rectangle(cr, 1, 1, 4, 4);
   cairo_fill(cr);
   art_colour(cr, art, "olive");
   cairo_rectangle(cr, 2, 2, 2, 2);
   cairo_fill(cr);
   cairo_destroy(cr);
   INDEXED_IMAGE img =
       image_from_surface(surface, &art->palette, palette_colour(&art->palette, "felt"), 128);
   cairo_surface_destroy(surface);
   return img;
}

// A small playing card, its middle at (x, y), turned by angle (radians), with a big pip.
static void mini_card(cairo_t *cr, const ART *art, double x, double y, double angle, int suit,
                      const char *rank) {
   const double w = 46, h = 62;
   cairo_save(cr);
   cairo_translate(cr, x, y);
   cairo_rotate(cr, angle);
   // A soft shadow to lift it off the panel.
   art_rounded_rect(cr, -w / 2 + 1.5, -h / 2 + 2, w, h, 4);
   art_colour(cr, art, "panel_frame", 0.35);
   cairo_fill(cr);
   art_rounded_rect(cr, -w / 2, -h / 2, w, h, 4);
   art_colour(cr, art, "white");
   cairo_fill_preserve(cr);
   cairo_set_line_width(cr, 1);
   art_colour(cr, art, "card_edge");
   cairo_stroke(cr);
   const char *ink = suit_is_red(suit) ? "red" : "black";
   art_colour(cr, art, ink);
   suit_path(cr, suit, 0, 2, 26, 0);
   cairo_fill(cr);
   art_text(cr, art->cairo_bold, 11, rank, -w / 2 + 6.5, -h / 2 + 12, ALIGN_CENTRE);
   suit_path(cr, suit, -w / 2 + 6.5, -h / 2 + 19, 7, 0);
   cairo_fill(cr);
   cairo_restore(cr);
}

// A heading in the bold face, centred on column mid at baseline y, in the panel's frame colour
// with a white rim so it stands out from the panel.
static void rimmed_heading(cairo_t *cr, const ART *art, const char *text, double size, double mid,
                           double y) {
   cairo_set_font_face(cr, art->cairo_bold);
   cairo_set_font_size(cr, size);
   cairo_text_extents_t e;
   cairo_text_extents(cr, text, &e);
   cairo_move_to(cr, mid - (e.x_bearing + e.width / 2), y);
   cairo_text_path(cr, text);
   cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
   cairo_set_line_width(cr, 3);
   art_colour(cr, art, "white");
   cairo_stroke_preserve(cr);
   art_colour(cr, art, "panel_frame");
   cairo_fill(cr);
}

INDEXED_IMAGE title_picture(const ART *art) {
   cairo_surface_t *surface = art_surface(TITLE_W, TITLE_H);
   cairo_t *cr = cairo_create(surface);
   const double mid = 90.5; // the panel covers columns 0..181
   // The game's name.
   rimmed_heading(cr, art, "Tolvane", 34, mid, 52);
   // A rule with a diamond in the middle.
   art_colour(cr, art, "panel_frame");
   cairo_rectangle(cr, 24, 62, 56, 1);
   cairo_rectangle(cr, 101, 62, 56, 1);
   cairo_fill(cr);
   suit_path(cr, SUIT_DIAMONDS, mid, 62.5, 9, 0);
   art_colour(cr, art, "red");
   cairo_fill(cr);
   // Three cards fanned out: three peaks to clear.
   mini_card(cr, art, mid - 38, 142, -0.30, SUIT_SPADES, "K");
   mini_card(cr, art, mid + 38, 142, 0.30, SUIT_DIAMONDS, "2");
   mini_card(cr, art, mid, 132, 0, SUIT_HEARTS, "A");
   cairo_destroy(cr);
   INDEXED_IMAGE img = image_from_surface(
       surface, &art->palette, palette_colour(&art->palette, "panel_fill"), PANEL_EDGE_ALPHA);
   cairo_surface_destroy(surface);
   return img;
}

INDEXED_IMAGE game_over_picture(const ART *art) {
   cairo_surface_t *surface = art_surface(GAME_OVER_W, GAME_OVER_H);
   cairo_t *cr = cairo_create(surface);
   const double mid = 109.5; // the panel's middle column, 114 px right of its edge
   rimmed_heading(cr, art, "Game Over", 21, mid, 27);
   // Suit symbols either side of the heading.
   int suits[] = {SUIT_SPADES, SUIT_HEARTS, SUIT_DIAMONDS, SUIT_CLUBS};
   double places[] = {12, 27, 192, 207};
   for (int i = 0; i < 4; i++) {
      art_colour(cr, art, suit_is_red(suits[i]) ? "red" : "black");
      suit_path(cr, suits[i], places[i], 19, 11, 0);
      cairo_fill(cr);
   }
   art_colour(cr, art, "panel_frame");
   cairo_rectangle(cr, 10, 34, GAME_OVER_W - 20, 1);
   cairo_fill(cr);
   // The caption to the left of the score box (box rows 43..65).
   art_colour(cr, art, "black");
   art_text(cr, art->cairo_bold, 13, "Final Score", 97, 59, ALIGN_RIGHT);
   cairo_destroy(cr);
   INDEXED_IMAGE img = image_from_surface(
       surface, &art->palette, palette_colour(&art->palette, "panel_fill"), PANEL_EDGE_ALPHA);
   cairo_surface_destroy(surface);
   return img;
}

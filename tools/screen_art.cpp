// screen_art.cpp: pointer, corner ornament, and the pictures of the title and game-over panels.
#include "screen_art.h"
#include "card_art.h"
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

// A card of the deck laid on the picture at (x, y), at its own size or scaled.
static void lay_card(cairo_t *cr, cairo_surface_t *card, double x, double y, double scale) {
   if (scale == 1) {
      art_paint(cr, card, (int)x, (int)y);
   } else {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, card, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
   }
   cairo_surface_destroy(card);
}

// A soft shadow under a card of w x h at (x, y), to lift it off the panel.
static void card_shadow(cairo_t *cr, const ART *art, double x, double y, double w, double h) {
   art_rounded_rect(cr, x + 1, y + 1.5, w, h, 4 * w / CARD_W);
   art_colour(cr, art, "panel_frame", 0.3);
   cairo_fill(cr);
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
   // One peak of the table, as the game deals it: face-down cards covered by
   // the row below, three faces in front, all the deck's own pictures.
   const int step_x = CARD_W / 2, step_y = 30, top = 70;
   const int left = (int)mid - CARD_W / 2 - 2 * step_x + 1;
   struct {
      int row, column, suit, rank; // rank 0: the back
   } cards[] = {{0, 2, 0, 0},           {1, 1, 0, 0},
                {1, 3, 0, 0},           {2, 0, SUIT_HEARTS, 13},
                {2, 2, SUIT_SPADES, 1}, {2, 4, SUIT_DIAMONDS, 12}};
   for (const auto &c : cards) {
      int x = left + c.column * step_x, y = top + c.row * step_y;
      card_shadow(cr, art, x, y, CARD_W, CARD_H);
      lay_card(cr, c.rank ? card_face_surface(art, c.suit, c.rank) : card_back_surface(art), x, y,
               1);
   }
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
   // Two pairs of the deck's cards, at half size, either side of the button.
   struct {
      double x, y;
      int suit, rank;
   } cards[] = {{14, 74, SUIT_SPADES, 13},
                {38, 79, SUIT_HEARTS, 12},
                {152, 79, SUIT_DIAMONDS, 11},
                {176, 74, SUIT_CLUBS, 1}};
   for (const auto &c : cards) {
      card_shadow(cr, art, c.x, c.y, CARD_W / 2.0, CARD_H / 2.0);
      lay_card(cr, card_face_surface(art, c.suit, c.rank), c.x, c.y, 0.5);
   }
   // The caption to the left of the score box (box rows 43..65).
   art_colour(cr, art, "black");
   art_text(cr, art->cairo_bold, 13, "Final Score", 97, 59, ALIGN_RIGHT);
   cairo_destroy(cr);
   INDEXED_IMAGE img = image_from_surface(
       surface, &art->palette, palette_colour(&art->palette, "panel_fill"), PANEL_EDGE_ALPHA);
   cairo_surface_destroy(surface);
   return img;
}

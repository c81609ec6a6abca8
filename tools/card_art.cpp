// card_art.cpp: card faces (corner indices, pips, court pictures), the patterned back, the stock
// base.
#include "card_art.h"
#include "court_art.h"
#include "suit_shapes.h"
#include <math.h>

// Pixels covered less than this are left transparent at the rounded corners.
static const int EDGE_ALPHA = 64;
static const double CORNER_RADIUS = 4.5;

static const char *ink_of(int suit) {
   return suit_is_red(suit) ? "red" : "black";
}

static void card_blank(cairo_t *cr, const ART *art, const char *fill) {
   art_rounded_rect(cr, 0.5, 0.5, CARD_W - 1, CARD_H - 1, CORNER_RADIUS);
   art_colour(cr, art, fill);
   cairo_fill_preserve(cr);
   cairo_set_line_width(cr, 1);
   art_colour(cr, art, "card_edge");
   cairo_stroke(cr);
}

// Rank and suit at the top left; the caller turns the drawing for the bottom right.
static void corner_index(cairo_t *cr, const ART *art, int suit, int rank) {
   static const char *names[] = {"",  "A", "2", "3",  "4", "5", "6",
                                 "7", "8", "9", "10", "J", "Q", "K"};
   art_colour(cr, art, ink_of(suit));
   cairo_save(cr);
   if (rank == 10) {
      // Two digits in the width of one letter.
      cairo_translate(cr, 7, 0);
      cairo_scale(cr, 0.74, 1);
      cairo_translate(cr, -7, 0);
   }
   art_text(cr, art->cairo_bold, 11.5, names[rank], 7, 12, ALIGN_CENTRE);
   cairo_restore(cr);
   suit_path(cr, suit, 7, 19, 8, 0);
   cairo_fill(cr);
}

// Pip places of the number cards: column (0 left, 1 middle, 2 right) and
// height from 0 (top row) to 1 (bottom row).
struct PIP {
   int column;
   double row;
};

static int pip_layout(int rank, PIP *pips) {
   static const PIP layouts[][10] = {
       {},
       {},
       {{1, 0}, {1, 1}},
       {{1, 0}, {1, 0.5}, {1, 1}},
       {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
       {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}},
       {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
       {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
       {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}},
       {{0, 0},
        {2, 0},
        {0, 1 / 3.0},
        {2, 1 / 3.0},
        {1, 0.5},
        {0, 2 / 3.0},
        {2, 2 / 3.0},
        {0, 1},
        {2, 1}},
       {{0, 0},
        {2, 0},
        {1, 1 / 6.0},
        {0, 1 / 3.0},
        {2, 1 / 3.0},
        {0, 2 / 3.0},
        {2, 2 / 3.0},
        {1, 5 / 6.0},
        {0, 1},
        {2, 1}},
   };
   for (int i = 0; i < rank; i++)
      pips[i] = layouts[rank][i];
   return rank;
}

static void number_pips(cairo_t *cr, const ART *art, int suit, int rank) {
   static const double column_x[] = {17.5, 27, 36.5};
   const double top = 13, bottom = 59;
   PIP pips[10];
   int n = pip_layout(rank, pips);
   art_colour(cr, art, ink_of(suit));
   for (int i = 0; i < n; i++) {
      double y = top + (bottom - top) * pips[i].row;
      // Pips below the middle stand upside down, as on a card turned round.
      suit_path(cr, suit, column_x[pips[i].column], y, 10.5, pips[i].row > 0.5);
   }
   cairo_fill(cr);
}

static void ace_pip(cairo_t *cr, const ART *art, int suit) {
   art_colour(cr, art, ink_of(suit));
   suit_path(cr, suit, 27, 36, 30, 0);
   cairo_fill(cr);
   // A fine ring around the pip.
   cairo_set_line_width(cr, 1);
   art_colour(cr, art, ink_of(suit), 0.55);
   cairo_arc(cr, 27, 36, 19.5, 0, 2 * M_PI);
   cairo_stroke(cr);
}

// Ends the drawing of a card-sized picture: its pixels mapped to the palette, the felt showing
// through where it is transparent.
static INDEXED_IMAGE finish_card(cairo_t *cr, cairo_surface_t *surface, const ART *art) {
   cairo_destroy(cr);
   INDEXED_IMAGE img = image_from_surface(surface, &art->palette,
                                          palette_colour(&art->palette, "felt"), EDGE_ALPHA);
   cairo_surface_destroy(surface);
   return img;
}

INDEXED_IMAGE card_face(const ART *art, int suit, int rank) {
   cairo_surface_t *surface = art_surface(CARD_W, CARD_H);
   cairo_t *cr = cairo_create(surface);
   card_blank(cr, art, "white");
   for (int turned = 0; turned < 2; turned++) {
      cairo_save(cr);
      if (turned) {
         cairo_translate(cr, CARD_W, CARD_H);
         cairo_rotate(cr, M_PI);
      }
      corner_index(cr, art, suit, rank);
      cairo_restore(cr);
   }
   if (rank == 1)
      ace_pip(cr, art, suit);
   else if (rank <= 10)
      number_pips(cr, art, suit, rank);
   else
      court_picture(cr, art, suit, rank, 13.5, 7.5, 27, 57);
   return finish_card(cr, surface, art);
}

INDEXED_IMAGE card_back(const ART *art) {
   cairo_surface_t *surface = art_surface(CARD_W, CARD_H);
   cairo_t *cr = cairo_create(surface);
   card_blank(cr, art, "white");
   // The patterned field inside a white margin.
   const double x = 3.5, y = 3.5, w = CARD_W - 7, h = CARD_H - 7;
   art_rounded_rect(cr, x, y, w, h, 2.5);
   art_colour(cr, art, "back_dark");
   cairo_fill_preserve(cr);
   cairo_save(cr);
   cairo_clip(cr);
   // A lattice of diagonal lines, 6 pixels apart, crossing on the centre line.
   art_colour(cr, art, "back_light");
   cairo_set_line_width(cr, 1);
   for (int k = -14; k <= 14; k++) {
      double d = 27 + 6 * k;
      cairo_move_to(cr, d - 40, 36 - 40);
      cairo_line_to(cr, d + 40, 36 + 40);
      cairo_move_to(cr, d + 40, 36 - 40);
      cairo_line_to(cr, d - 40, 36 + 40);
   }
   cairo_stroke(cr);
   // Small dots in the lattice's cells.
   art_colour(cr, art, "white", 0.7);
   for (int row = -7; row <= 7; row++)
      for (int col = -5; col <= 5; col++) {
         cairo_arc(cr, 27 + 6 * col, 36 + 6 * row + 3, 0.8, 0, 2 * M_PI);
         cairo_fill(cr);
      }
   cairo_restore(cr);
   // An inner white rule and a medallion in the middle.
   art_rounded_rect(cr, x + 2.5, y + 2.5, w - 5, h - 5, 1.5);
   art_colour(cr, art, "white");
   cairo_set_line_width(cr, 1);
   cairo_stroke(cr);
   cairo_save(cr);
   cairo_translate(cr, 27, 36);
   cairo_scale(cr, 1, 1.35);
   cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
   cairo_restore(cr);
   art_colour(cr, art, "back_dark");
   cairo_fill_preserve(cr);
   art_colour(cr, art, "white");
   cairo_set_line_width(cr, 1.5);
   cairo_stroke(cr);
   art_colour(cr, art, "back_light");
   for (int s = 0; s < SUIT_COUNT; s++) {
      static const double dx[] = {0, 5, 0, -5}, dy[] = {-6, 0, 6, 0};
      suit_path(cr, s, 27 + dx[s], 36 + dy[s], 6, 0);
   }
   cairo_fill(cr);
   return finish_card(cr, surface, art);
}

INDEXED_IMAGE stock_base(const ART *art) {
   // It lies one row below the stock cards, so one row shorter than a card
   // it ends where they do, above the table frame's inner line.
   const int h = CARD_H - 1;
   cairo_surface_t *surface = art_surface(CARD_W, h);
   cairo_t *cr = cairo_create(surface);
   // A sunken place in the felt with a dashed rim. The fill reaches the
   // outer edge of the rim, so the gaps between dashes are not holes.
   art_rounded_rect(cr, 0, 0, CARD_W, h, CORNER_RADIUS + 0.5);
   art_colour(cr, art, "felt_dark", 0.45);
   cairo_fill(cr);
   art_rounded_rect(cr, 0.5, 0.5, CARD_W - 1, h - 1, CORNER_RADIUS);
   const double dash[] = {4, 2};
   cairo_set_dash(cr, dash, 2, 0);
   cairo_set_line_width(cr, 1);
   art_colour(cr, art, "felt_light");
   cairo_stroke(cr);
   cairo_set_dash(cr, NULL, 0, 0);
   // A ring in the middle: nothing more to draw from here.
   cairo_set_line_width(cr, 2);
   art_colour(cr, art, "felt_light", 0.8);
   cairo_arc(cr, CARD_W / 2.0, h / 2.0, 11, 0, 2 * M_PI);
   cairo_stroke(cr);
   return finish_card(cr, surface, art);
}

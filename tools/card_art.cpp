// card_art.cpp: card faces (corner indices, pips, court pictures), the patterned back, the stock
// base.
//
// Everything that appears twice on a face, turned through 180 degrees, is drawn
// once and copied pixel for pixel, so the two ends of a card are exactly alike.
#include "card_art.h"
#include "court_art.h"
#include "index_glyphs.h"
#include "suit_shapes.h"
#include <math.h>

// Pixels covered less than this are left transparent at the rounded corners.
static const int EDGE_ALPHA = 64;
static const double CORNER_RADIUS = 4.5;

// A pip is drawn in a box of PIP_W x PIP_H and its ink stays a pixel inside it.
enum { PIP_W = 10, PIP_H = 12 };
// Left edges of the pip boxes in the three columns, and the top of the top row:
// the pips keep two clear columns from the corner indices and from each other.
static const int PIP_COLUMN_X[] = {12, 22, 32};
static const int PIP_TOP = 4;

// The court picture's frame, columns and rows inclusive; its two halves meet
// on rows COURT_MID and COURT_MID + 1, the dividing line.
enum { COURT_X0 = 11, COURT_Y0 = 3, COURT_X1 = 42, COURT_Y1 = 68, COURT_MID = 35 };

static const char *ink_of(int suit) {
   return suit_is_red(suit) ? "red" : "black";
}

// The white card with its edge; the lower half is the upper one turned, so
// that the rounded corners match pixel for pixel.
static void card_blank(cairo_t *cr, const ART *art) {
   cairo_surface_t *upper = art_surface(CARD_W, CARD_H / 2);
   cairo_t *uc = cairo_create(upper);
   art_rounded_rect(uc, 0.5, 0.5, CARD_W - 1, CARD_H - 1, CORNER_RADIUS);
   art_colour(uc, art, "white");
   cairo_fill_preserve(uc);
   cairo_set_line_width(uc, 1);
   art_colour(uc, art, "card_edge");
   cairo_stroke(uc);
   cairo_destroy(uc);
   cairo_surface_t *lower = art_turned(upper);
   art_paint(cr, upper, 0, 0);
   art_paint(cr, lower, 0, CARD_H / 2);
   cairo_surface_destroy(upper);
   cairo_surface_destroy(lower);
}

// One glyph's ink at (x, y), and again turned about the card's middle.
static void stamp_twice(cairo_t *cr, const INDEX_GLYPH &g, int x, int y) {
   for (int row = 0; row < g.h; row++)
      for (int col = 0; col < g.w; col++)
         if (g.rows[row][col] == 'X') {
            cairo_rectangle(cr, x + col, y + row, 1, 1);
            cairo_rectangle(cr, CARD_W - 1 - (x + col), CARD_H - 1 - (y + row), 1, 1);
         }
   cairo_fill(cr);
}

// Rank over suit at the top left and, turned, at the bottom right: whole pixels, no blending.
static void corner_indices(cairo_t *cr, const ART *art, int suit, int rank) {
   INDEX_GLYPH r = index_rank(rank), s = index_suit(suit);
   art_colour(cr, art, ink_of(suit));
   // The ranks centre on column 5.5 (the 10 starts a column further left), the suit on 5.
   stamp_twice(cr, r, r.w > 6 ? 2 : 3, 4);
   stamp_twice(cr, s, 2, 13);
}

// The pip of the suit, upright, in its box.
static cairo_surface_t *pip_sprite(const ART *art, int suit) {
   // Heights that give every suit the same width of about 7.5 pixels.
   static const double size[] = {8.2, 8.1, 9.8, 8.2};
   cairo_surface_t *pip = art_surface(PIP_W, PIP_H);
   cairo_t *cr = cairo_create(pip);
   art_colour(cr, art, ink_of(suit));
   suit_path(cr, suit, PIP_W / 2.0, PIP_H / 2.0, size[suit], 0);
   cairo_fill(cr);
   cairo_destroy(cr);
   return pip;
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
   cairo_surface_t *upright = pip_sprite(art, suit), *turned = art_turned(upright);
   const int bottom = CARD_H - PIP_H - PIP_TOP; // the bottom row's box: the top row's, turned
   PIP pips[10];
   int n = pip_layout(rank, pips);
   for (int i = 0; i < n; i++) {
      double row = pips[i].row;
      int x = PIP_COLUMN_X[pips[i].column];
      if (row < 0.5) {
         art_paint(cr, upright, x, (int)lround(PIP_TOP + (bottom - PIP_TOP) * row));
      } else if (row > 0.5) {
         // Pips below the middle stand upside down, in the places of the upper ones turned.
         int upper = (int)lround(PIP_TOP + (bottom - PIP_TOP) * (1 - row));
         art_paint(cr, turned, CARD_W - PIP_W - x, CARD_H - PIP_H - upper);
      } else {
         art_paint(cr, upright, x, (CARD_H - PIP_H) / 2);
      }
   }
   cairo_surface_destroy(upright);
   cairo_surface_destroy(turned);
}

static void ace_pip(cairo_t *cr, const ART *art, int suit) {
   const double x = CARD_W / 2.0, y = CARD_H / 2.0;
   if (suit == SUIT_SPADES) {
      // The Ace of spades: a larger pip with a gold line inside it, in a double gold ring.
      cairo_set_line_width(cr, 1);
      art_colour(cr, art, "gold");
      cairo_arc(cr, x, y, 18, 0, 2 * M_PI);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 0.7);
      cairo_arc(cr, x, y, 16.2, 0, 2 * M_PI);
      cairo_stroke(cr);
      art_colour(cr, art, "black");
      suit_path(cr, suit, x, y - 0.5, 26, 0);
      cairo_fill(cr);
      art_colour(cr, art, "gold");
      cairo_set_line_width(cr, 0.8);
      suit_path(cr, suit, x, y - 2, 17, 0);
      cairo_stroke(cr);
      return;
   }
   static const double size[] = {24, 24, 28, 24};
   art_colour(cr, art, ink_of(suit));
   suit_path(cr, suit, x, y, size[suit], 0);
   cairo_fill(cr);
}

// The court picture: the upper half drawn once, the lower half the same pixels turned.
static void court_frame(cairo_t *cr, const ART *art, int suit, int rank) {
   const int w = COURT_X1 - COURT_X0 - 1, h = COURT_MID - COURT_Y0 - 1;
   cairo_surface_t *half = art_surface(w, h);
   cairo_t *hc = cairo_create(half);
   court_half(hc, art, suit, rank, w, h);
   cairo_destroy(hc);
   cairo_surface_t *turned = art_turned(half);
   art_paint(cr, half, COURT_X0 + 1, COURT_Y0 + 1);
   art_paint(cr, turned, COURT_X0 + 1, COURT_MID + 2);
   cairo_surface_destroy(half);
   cairo_surface_destroy(turned);
   // The frame, and the dividing line two rows wide so that it is its own turn.
   art_colour(cr, art, ink_of(suit));
   cairo_set_line_width(cr, 1);
   cairo_rectangle(cr, COURT_X0 + 0.5, COURT_Y0 + 0.5, COURT_X1 - COURT_X0, COURT_Y1 - COURT_Y0);
   cairo_stroke(cr);
   cairo_rectangle(cr, COURT_X0, COURT_MID, COURT_X1 - COURT_X0 + 1, 2);
   cairo_fill(cr);
}

cairo_surface_t *card_face_surface(const ART *art, int suit, int rank) {
   cairo_surface_t *surface = art_surface(CARD_W, CARD_H);
   cairo_t *cr = cairo_create(surface);
   card_blank(cr, art);
   if (rank == 1)
      ace_pip(cr, art, suit);
   else if (rank <= 10)
      number_pips(cr, art, suit, rank);
   else
      court_frame(cr, art, suit, rank);
   corner_indices(cr, art, suit, rank);
   cairo_destroy(cr);
   return surface;
}

// The back: a lattice with dots in a white margin, and a medallion of the four suits.
cairo_surface_t *card_back_surface(const ART *art) {
   cairo_surface_t *surface = art_surface(CARD_W, CARD_H);
   cairo_t *cr = cairo_create(surface);
   card_blank(cr, art);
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
   cairo_destroy(cr);
   return surface;
}

// A card-sized picture mapped to the palette, the felt showing through where it is transparent.
static INDEXED_IMAGE on_felt(cairo_surface_t *surface, const ART *art) {
   INDEXED_IMAGE img = image_from_surface(surface, &art->palette,
                                          palette_colour(&art->palette, "felt"), EDGE_ALPHA);
   cairo_surface_destroy(surface);
   return img;
}

INDEXED_IMAGE card_face(const ART *art, int suit, int rank) {
   return on_felt(card_face_surface(art, suit, rank), art);
}

INDEXED_IMAGE card_back(const ART *art) {
   return on_felt(card_back_surface(art), art);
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
   cairo_destroy(cr);
   return on_felt(surface, art);
}

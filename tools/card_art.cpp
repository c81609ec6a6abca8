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

// Lays half at (x, y) and its turn at (turned_x, turned_y), and destroys it.
static void lay_both_ends(cairo_t *cr, cairo_surface_t *half, int x, int y, int turned_x,
                          int turned_y) {
   cairo_surface_t *turned = art_turned(half);
   art_paint(cr, half, x, y);
   art_paint(cr, turned, turned_x, turned_y);
   cairo_surface_destroy(half);
   cairo_surface_destroy(turned);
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
   lay_both_ends(cr, upper, 0, 0, 0, CARD_H / 2);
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
      cairo_set_line_width(cr, 1.4);
      art_mix(cr, art, "gold", "black", 15, 100);
      cairo_arc(cr, x, y, 18, 0, 2 * M_PI);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 0.9);
      art_colour(cr, art, "gold");
      cairo_arc(cr, x, y, 15.8, 0, 2 * M_PI);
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
   lay_both_ends(cr, half, COURT_X0 + 1, COURT_Y0 + 1, COURT_X0 + 1, COURT_MID + 2);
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

// The back: a crisp lattice in a white margin and a medallion with a diamond; its lower half is
// the upper one turned, so the back looks the same either way up.
cairo_surface_t *card_back_surface(const ART *art) {
   cairo_surface_t *surface = art_surface(CARD_W, CARD_H);
   cairo_t *cr = cairo_create(surface);
   card_blank(cr, art);
   cairo_surface_t *upper = art_surface(CARD_W, CARD_H / 2);
   cairo_t *uc = cairo_create(upper);
   // The field, columns 4..49 and rows 4..67, in dark blue with a light
   // diagonal lattice set on whole pixels, and a small dot in every cell.
   const int x0 = 4, y0 = 4, x1 = CARD_W - 5, y1 = CARD_H - 5;
   cairo_rectangle(uc, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
   art_colour(uc, art, "back_dark");
   cairo_fill(uc);
   for (int y = y0; y < CARD_H / 2; y++)
      for (int x = x0; x <= x1; x++) {
         int u = x - x0 + y - y0, v = x1 - x + y - y0;
         if (u % 6 == 0 || v % 6 == 0)
            cairo_rectangle(uc, x, y, 1, 1);
      }
   art_colour(uc, art, "back_light");
   cairo_fill(uc);
   for (int y = y0; y < CARD_H / 2; y++)
      for (int x = x0; x <= x1; x++) {
         int u = x - x0 + y - y0, v = x1 - x + y - y0;
         if (u % 6 == 3 && v % 6 == 3)
            cairo_rectangle(uc, x, y, 1, 1);
      }
   art_colour(uc, art, "white");
   cairo_fill(uc);
   // A white rule inside the field.
   cairo_rectangle(uc, x0 + 2.5, y0 + 2.5, x1 - x0 - 4, CARD_H);
   cairo_set_line_width(uc, 1);
   cairo_stroke(uc);
   // The medallion's upper half: an oval in a white ring around a diamond,
   // the one pip that is its own turn.
   cairo_save(uc);
   cairo_translate(uc, CARD_W / 2.0, CARD_H / 2.0);
   cairo_scale(uc, 1, 1.3);
   cairo_arc(uc, 0, 0, 10, 0, 2 * M_PI);
   cairo_restore(uc);
   art_colour(uc, art, "back_dark");
   cairo_fill_preserve(uc);
   art_colour(uc, art, "white");
   cairo_set_line_width(uc, 1.6);
   cairo_stroke(uc);
   art_colour(uc, art, "back_light");
   suit_path(uc, SUIT_DIAMONDS, CARD_W / 2.0, CARD_H / 2.0, 17, 0);
   cairo_fill_preserve(uc);
   art_colour(uc, art, "white");
   cairo_set_line_width(uc, 1);
   cairo_stroke(uc);
   cairo_destroy(uc);
   lay_both_ends(cr, upper, 0, 0, 0, CARD_H / 2);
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

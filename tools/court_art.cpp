// court_art.cpp: Jack, Queen and King as simple busts built from vector shapes.
#include "court_art.h"
#include "suit_shapes.h"
#include <math.h>

static void ellipse(cairo_t *cr, double x, double y, double rx, double ry) {
   cairo_save(cr);
   cairo_translate(cr, x, y);
   cairo_scale(cr, rx, ry);
   cairo_new_sub_path(cr);
   cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
   cairo_restore(cr);
}

static void outline(cairo_t *cr, const ART *art) {
   cairo_set_line_width(cr, 0.6);
   art_colour(cr, art, "black", 0.85);
   cairo_stroke(cr);
}

static void hair_colour(cairo_t *cr, const ART *art) {
   art_mix(cr, art, "gold", "black", 0.55);
}

// The robe, collar and face shared by all three; w is the half's width.
static void bust(cairo_t *cr, const ART *art, int suit, double w, double h) {
   double mid = w / 2;
   const char *robe = suit_is_red(suit) ? "red" : "royal";
   cairo_move_to(cr, 3, h);
   cairo_curve_to(cr, 3, 22, 5, 19, 9, 18.5);
   cairo_line_to(cr, w - 9, 18.5);
   cairo_curve_to(cr, w - 5, 19, w - 3, 22, w - 3, h);
   cairo_close_path(cr);
   art_colour(cr, art, robe);
   cairo_fill_preserve(cr);
   outline(cr, art);
   // Gold collar and a band down the front.
   art_colour(cr, art, "gold");
   cairo_set_line_width(cr, 1.4);
   cairo_move_to(cr, 9, 18.8);
   cairo_line_to(cr, mid, 23.5);
   cairo_line_to(cr, w - 9, 18.8);
   cairo_stroke(cr);
   cairo_rectangle(cr, mid - 1, 23.5, 2, h - 23.5);
   cairo_fill(cr);
}

static void face(cairo_t *cr, const ART *art, double mid) {
   cairo_arc(cr, mid, 13.5, 4.2, 0, 2 * M_PI);
   art_colour(cr, art, "skin");
   cairo_fill_preserve(cr);
   outline(cr, art);
   art_colour(cr, art, "black");
   cairo_arc(cr, mid - 1.5, 13, 0.6, 0, 2 * M_PI);
   cairo_fill(cr);
   cairo_arc(cr, mid + 1.5, 13, 0.6, 0, 2 * M_PI);
   cairo_fill(cr);
}

static void king(cairo_t *cr, const ART *art, int suit, double w, double h) {
   double mid = w / 2;
   bust(cr, art, suit, w, h);
   face(cr, art, mid);
   // A full beard under the face.
   cairo_move_to(cr, mid - 4, 14.5);
   cairo_curve_to(cr, mid - 3.5, 19, mid - 1.5, 21, mid, 21.5);
   cairo_curve_to(cr, mid + 1.5, 21, mid + 3.5, 19, mid + 4, 14.5);
   cairo_curve_to(cr, mid + 2, 17, mid - 2, 17, mid - 4, 14.5);
   cairo_close_path(cr);
   hair_colour(cr, art);
   cairo_fill(cr);
   // A three-pointed crown.
   cairo_move_to(cr, mid - 4.2, 10.2);
   cairo_line_to(cr, mid - 4.2, 5.2);
   cairo_line_to(cr, mid - 2.1, 7.6);
   cairo_line_to(cr, mid, 4);
   cairo_line_to(cr, mid + 2.1, 7.6);
   cairo_line_to(cr, mid + 4.2, 5.2);
   cairo_line_to(cr, mid + 4.2, 10.2);
   cairo_close_path(cr);
   art_colour(cr, art, "gold");
   cairo_fill_preserve(cr);
   outline(cr, art);
   // The sceptre on the left.
   art_colour(cr, art, "gold");
   cairo_set_line_width(cr, 1.5);
   cairo_move_to(cr, 4.5, 6);
   cairo_line_to(cr, 4.5, 21);
   cairo_stroke(cr);
   cairo_arc(cr, 4.5, 4.8, 1.7, 0, 2 * M_PI);
   cairo_fill_preserve(cr);
   outline(cr, art);
}

static void queen(cairo_t *cr, const ART *art, int suit, double w, double h) {
   double mid = w / 2;
   // Long hair behind the face, falling to the shoulders.
   ellipse(cr, mid, 13.2, 5.8, 6.2);
   cairo_rectangle(cr, mid - 5.8, 13, 11.6, 6.5);
   hair_colour(cr, art);
   cairo_fill(cr);
   bust(cr, art, suit, w, h);
   face(cr, art, mid);
   // A tiara with three jewels.
   art_colour(cr, art, "gold");
   cairo_set_line_width(cr, 1.5);
   cairo_move_to(cr, mid - 4.5, 9.8);
   cairo_curve_to(cr, mid - 2, 8.3, mid + 2, 8.3, mid + 4.5, 9.8);
   cairo_stroke(cr);
   for (int k = -1; k <= 1; k++) {
      cairo_arc(cr, mid + 3 * k, k ? 7.6 : 6.6, 1.1, 0, 2 * M_PI);
      cairo_fill(cr);
   }
   // A flower held up on the left.
   art_colour(cr, art, "felt_dark");
   cairo_set_line_width(cr, 1);
   cairo_move_to(cr, 5, 22);
   cairo_line_to(cr, 5, 10);
   cairo_stroke(cr);
   for (int petal = 0; petal < 5; petal++) {
      double a = petal * 2 * M_PI / 5;
      cairo_arc(cr, 5 + 1.8 * sin(a), 8.5 - 1.8 * cos(a), 1.3, 0, 2 * M_PI);
      cairo_close_path(cr);
   }
   art_colour(cr, art, suit_is_red(suit) ? "royal" : "red");
   cairo_fill(cr);
   cairo_arc(cr, 5, 8.5, 0.9, 0, 2 * M_PI);
   art_colour(cr, art, "gold");
   cairo_fill(cr);
}

static void jack(cairo_t *cr, const ART *art, int suit, double w, double h) {
   double mid = w / 2;
   // Short hair.
   ellipse(cr, mid, 13, 5, 5);
   hair_colour(cr, art);
   cairo_fill(cr);
   bust(cr, art, suit, w, h);
   face(cr, art, mid);
   // A flat cap with a gold band and a feather.
   art_colour(cr, art, "gold");
   cairo_set_line_width(cr, 1.1);
   cairo_move_to(cr, mid + 3, 8.5);
   cairo_curve_to(cr, mid + 4.5, 6, mid + 4.5, 4.5, mid + 5, 2.5);
   cairo_stroke(cr);
   ellipse(cr, mid, 8.6, 6, 2.6);
   art_colour(cr, art, suit_is_red(suit) ? "royal" : "red");
   cairo_fill_preserve(cr);
   outline(cr, art);
   art_colour(cr, art, "gold");
   cairo_rectangle(cr, mid - 4.5, 9.8, 9, 1.2);
   cairo_fill(cr);
   // A halberd on the left.
   art_mix(cr, art, "gold", "black", 0.35);
   cairo_set_line_width(cr, 1.1);
   cairo_move_to(cr, 4.5, 3);
   cairo_line_to(cr, 4.5, 26);
   cairo_stroke(cr);
   cairo_move_to(cr, 4.5, 0.5);
   cairo_line_to(cr, 6.8, 4.5);
   cairo_line_to(cr, 2.2, 4.5);
   cairo_close_path(cr);
   art_colour(cr, art, "card_edge");
   cairo_fill(cr);
}

void court_picture(cairo_t *cr, const ART *art, int suit, int rank, double x, double y, double w,
                   double h) {
   const char *ink = suit_is_red(suit) ? "red" : "black";
   cairo_rectangle(cr, x, y, w, h);
   art_colour(cr, art, "court_paper");
   cairo_fill(cr);
   for (int turned = 0; turned < 2; turned++) {
      cairo_save(cr);
      // The lower half is the upper one turned about the middle of the box.
      if (turned) {
         cairo_translate(cr, 2 * x + w, 2 * y + h);
         cairo_rotate(cr, M_PI);
      }
      cairo_rectangle(cr, x, y, w, h / 2);
      cairo_clip(cr);
      cairo_translate(cr, x, y);
      if (rank == 13)
         king(cr, art, suit, w, h / 2);
      else if (rank == 12)
         queen(cr, art, suit, w, h / 2);
      else
         jack(cr, art, suit, w, h / 2);
      art_colour(cr, art, ink);
      suit_path(cr, suit, w - 4, 4.5, 6, 0);
      cairo_fill(cr);
      cairo_restore(cr);
   }
   // The frame and the line between the halves.
   cairo_set_line_width(cr, 1);
   art_colour(cr, art, ink);
   cairo_rectangle(cr, x, y, w, h);
   cairo_stroke(cr);
   // Two pixel rows wide, so that it stays crisp and the same when turned.
   cairo_rectangle(cr, x, y + h / 2 - 1, w, 2);
   cairo_fill(cr);
}

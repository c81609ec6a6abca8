// court_art.cpp: Jack, Queen and King busts, each suit with its own colours and what the figure
// holds.
#include "court_art.h"
#include "suit_shapes.h"
#include <math.h>

// The colours of one suit's court: the robe, the second colour (front panel,
// cap, collar), the trim, and each figure's hair (King, Queen, Jack); and the
// cut of the robe: how far the shoulders stand in from the frame and how high
// they rise.
struct COURT_COLOURS {
   const char *robe, *second, *trim, *hair[3];
   double shoulder_in, shoulder_top;
   int pattern; // the cloth's pattern, one of CLOTH_*
};

enum { CLOTH_DOTS, CLOTH_STRIPES, CLOTH_LOZENGES, CLOTH_ERMINE };

static COURT_COLOURS colours_of(int suit) {
   switch (suit) {
   case SUIT_HEARTS:
      return {"red", "royal", "gold", {"hair", "gold", "hair"}, 0, 19.5, CLOTH_DOTS};
   case SUIT_CLUBS:
      return {"royal", "red", "gold", {"black", "hair", "gold"}, -1, 17.5, CLOTH_STRIPES};
   case SUIT_DIAMONDS:
      return {"gold", "red", "royal", {"grey", "black", "hair"}, 2.5, 21, CLOTH_LOZENGES};
   default:
      return {"purple", "royal", "gold", {"gold", "hair", "black"}, 1, 19, CLOTH_ERMINE};
   }
}

// The figure's middle column and the face's middle row.
static const double MID = 15, FACE_Y = 13.5;

static void ellipse(cairo_t *cr, double x, double y, double rx, double ry) {
   cairo_save(cr);
   cairo_translate(cr, x, y);
   cairo_scale(cr, rx, ry);
   cairo_new_sub_path(cr);
   cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
   cairo_restore(cr);
}

// Draws the path's line in a palette colour.
static void stroke(cairo_t *cr, const ART *art, const char *colour, double width,
                   double alpha = 1.0) {
   cairo_set_line_width(cr, width);
   art_colour(cr, art, colour, alpha);
   cairo_stroke(cr);
}

// Fills the path in a palette colour and draws its dark outline.
static void fill_outlined(cairo_t *cr, const ART *art, const char *colour) {
   art_colour(cr, art, colour);
   cairo_fill_preserve(cr);
   stroke(cr, art, "black", 0.7, 0.9);
}

static void fill(cairo_t *cr, const ART *art, const char *colour) {
   art_colour(cr, art, colour);
   cairo_fill(cr);
}

// One pixel of a face's feature, set whole so that it stays sharp.
static void dot(cairo_t *cr, const ART *art, const char *colour, int x, int y, int w = 1) {
   cairo_rectangle(cr, x, y, w, 1);
   fill(cr, art, colour);
}

static void pixel_features(cairo_t *cr, const ART *art, int rank, const char *hair) {
   cairo_save(cr);
   cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
   // Brows, eyes with a white glint beside them, the nose's shadow, the mouth.
   dot(cr, art, hair, 11, 11, 2);
   dot(cr, art, hair, 17, 11, 2);
   dot(cr, art, "black", 12, 13);
   dot(cr, art, "black", 17, 13);
   dot(cr, art, "white", 11, 13);
   dot(cr, art, "white", 18, 13);
   dot(cr, art, "skin_shade", 14, 15, 2);
   if (rank == 12) {
      dot(cr, art, "black", 11, 12); // lashes
      dot(cr, art, "black", 18, 12);
      dot(cr, art, "blush", 11, 15);
      dot(cr, art, "blush", 18, 15);
      dot(cr, art, "red", 14, 17, 2);
   } else {
      dot(cr, art, "lip", 13, 17, 4);
   }
   cairo_restore(cr);
}

static void face(cairo_t *cr, const ART *art) {
   ellipse(cr, MID, FACE_Y, 4.5, 5.3);
   fill_outlined(cr, art, "skin");
}

// ---- What the figures hold ----

static void sword(cairo_t *cr, const ART *art, double x0, double y0, double x1, double y1) {
   // Blade from the hilt (x0, y0) to the point (x1, y1).
   double dx = x1 - x0, dy = y1 - y0, len = hypot(dx, dy), nx = -dy / len, ny = dx / len;
   cairo_move_to(cr, x0 + nx * 1.1, y0 + ny * 1.1);
   cairo_line_to(cr, x1, y1);
   cairo_line_to(cr, x0 - nx * 1.1, y0 - ny * 1.1);
   cairo_close_path(cr);
   fill_outlined(cr, art, "white");
   // Cross guard and grip.
   cairo_move_to(cr, x0 + nx * 3, y0 + ny * 3);
   cairo_line_to(cr, x0 - nx * 3, y0 - ny * 3);
   stroke(cr, art, "gold", 1.4);
   cairo_move_to(cr, x0, y0);
   cairo_line_to(cr, x0 - dx / len * 3, y0 - dy / len * 3);
   stroke(cr, art, "hair", 1.2);
}

static void hand(cairo_t *cr, const ART *art, double x, double y) {
   cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
   fill_outlined(cr, art, "skin");
}

static void staff(cairo_t *cr, const ART *art, double x, double y0, double y1, const char *c) {
   cairo_move_to(cr, x, y0);
   cairo_line_to(cr, x, y1);
   stroke(cr, art, c, 1.2);
}

static void flower(cairo_t *cr, const ART *art, double x, double y, const char *petals) {
   cairo_move_to(cr, x, y + 2);
   cairo_line_to(cr, x + 0.5, y + 9);
   stroke(cr, art, "leaf", 0.9);
   ellipse(cr, x + 2, y + 6, 1.6, 0.8);
   fill(cr, art, "leaf");
   for (int k = 0; k < 5; k++) {
      double a = k * 2 * M_PI / 5;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + 1.6 * sin(a), y - 1.6 * cos(a), 1.25, 0, 2 * M_PI);
   }
   fill_outlined(cr, art, petals);
   cairo_arc(cr, x, y, 0.8, 0, 2 * M_PI);
   fill(cr, art, "gold");
}

// The item in the hand: each suit and rank has its own.
static void held_item(cairo_t *cr, const ART *art, int suit, int rank) {
   if (rank == 13) {
      switch (suit) {
      case SUIT_HEARTS: // a sword raised behind the head
         sword(cr, art, 25, 21, 4.5, 0.5);
         hand(cr, art, 25.5, 21.5);
         break;
      case SUIT_CLUBS: // an orb with a cross
         cairo_arc(cr, 5, 21, 3, 0, 2 * M_PI);
         fill_outlined(cr, art, "gold");
         cairo_rectangle(cr, 4.4, 15, 1.2, 3.5);
         cairo_rectangle(cr, 3.2, 16, 3.6, 1.2);
         fill(cr, art, "gold");
         dot(cr, art, "red", 4, 20, 2);
         hand(cr, art, 6.5, 24.5);
         break;
      case SUIT_DIAMONDS: // an axe
         staff(cr, art, 25.5, 3, 26, "hair");
         cairo_move_to(cr, 25.5, 3.5);
         cairo_curve_to(cr, 30, 2, 30, 9, 30, 10);
         cairo_curve_to(cr, 28, 8.5, 26.5, 8.5, 25.5, 9);
         cairo_close_path(cr);
         fill_outlined(cr, art, "grey_light");
         hand(cr, art, 25.5, 22);
         break;
      default: // an upright sword
         sword(cr, art, 4.5, 22, 4.5, 1);
         hand(cr, art, 4.5, 23);
         break;
      }
   } else if (rank == 12) {
      switch (suit) {
      case SUIT_HEARTS:
         flower(cr, art, 5, 15, "red");
         hand(cr, art, 5.5, 23);
         break;
      case SUIT_CLUBS:
         flower(cr, art, 25, 15, "gold");
         hand(cr, art, 24.5, 23);
         break;
      case SUIT_DIAMONDS: // a folding fan
         cairo_move_to(cr, 24.5, 22);
         cairo_arc(cr, 24.5, 22, 7, -M_PI * 0.85, -M_PI * 0.15);
         cairo_close_path(cr);
         fill_outlined(cr, art, "royal");
         for (int k = 1; k < 5; k++) {
            double a = -M_PI * (0.85 - 0.7 * k / 5);
            cairo_move_to(cr, 24.5, 22);
            cairo_line_to(cr, 24.5 + 6.5 * cos(a), 22 + 6.5 * sin(a));
         }
         stroke(cr, art, "gold", 0.6);
         hand(cr, art, 24.5, 22.5);
         break;
      default: // a sceptre
         staff(cr, art, 4.5, 6, 26, "gold");
         cairo_arc(cr, 4.5, 5, 2, 0, 2 * M_PI);
         fill_outlined(cr, art, "gold");
         dot(cr, art, "red", 4, 4, 1);
         hand(cr, art, 4.5, 22);
         break;
      }
   } else {
      switch (suit) {
      case SUIT_HEARTS: // a shield
         cairo_move_to(cr, 20, 19);
         cairo_line_to(cr, 28, 19);
         cairo_curve_to(cr, 28, 25, 25.5, 28, 24, 29);
         cairo_curve_to(cr, 22.5, 28, 20, 25, 20, 19);
         cairo_close_path(cr);
         fill_outlined(cr, art, "royal");
         cairo_move_to(cr, 24, 19.5);
         cairo_line_to(cr, 24, 28);
         cairo_move_to(cr, 20.5, 22.5);
         cairo_line_to(cr, 27.5, 22.5);
         stroke(cr, art, "gold", 1.2);
         break;
      case SUIT_CLUBS: // an arrow, point up
         staff(cr, art, 4.5, 3, 27, "hair");
         cairo_move_to(cr, 4.5, 0.2);
         cairo_line_to(cr, 6.8, 4);
         cairo_line_to(cr, 2.2, 4);
         cairo_close_path(cr);
         fill_outlined(cr, art, "grey_light");
         hand(cr, art, 4.5, 22.5);
         break;
      case SUIT_DIAMONDS: // a halberd
         staff(cr, art, 25.5, 2, 28, "hair");
         cairo_move_to(cr, 25.5, 0.3);
         cairo_line_to(cr, 27, 3);
         cairo_line_to(cr, 25.5, 4);
         cairo_line_to(cr, 24, 3);
         cairo_close_path(cr);
         cairo_move_to(cr, 25.5, 4.5);
         cairo_curve_to(cr, 29.5, 4, 29.5, 9, 29.5, 9.5);
         cairo_line_to(cr, 25.5, 8.5);
         cairo_close_path(cr);
         fill_outlined(cr, art, "grey_light");
         hand(cr, art, 25.5, 23);
         break;
      default: // a torch
         staff(cr, art, 25.5, 7, 27, "hair");
         cairo_move_to(cr, 25.5, 0.5);
         cairo_curve_to(cr, 28.5, 3.5, 28, 6.5, 25.5, 7.5);
         cairo_curve_to(cr, 23, 6.5, 22.5, 3.5, 25.5, 0.5);
         cairo_close_path(cr);
         fill_outlined(cr, art, "gold");
         ellipse(cr, 25.5, 5.5, 1, 1.6);
         fill(cr, art, "red");
         hand(cr, art, 25.5, 22.5);
         break;
      }
   }
}

// The robe's outline: from the waist (row h) up to shoulders of the suit's cut,
// narrowed by in on either side.
static void robe_path(cairo_t *cr, const COURT_COLOURS &c, double in, int h) {
   double m = c.shoulder_in + in, t = c.shoulder_top;
   cairo_move_to(cr, m, h);
   cairo_line_to(cr, m, t + 5.5);
   cairo_curve_to(cr, m + 1, t + 1.5, m + 5, t, m + 9, t);
   cairo_line_to(cr, 30 - m - 9, t);
   cairo_curve_to(cr, 30 - m - 5, t, 30 - m - 1, t + 1.5, 30 - m, t + 5.5);
   cairo_line_to(cr, 30 - m, h);
   cairo_close_path(cr);
}

// The robe in its colour, its suit's pattern woven in, and its outline.
static void robe(cairo_t *cr, const ART *art, const COURT_COLOURS &c, double in, int h) {
   robe_path(cr, c, in, h);
   art_colour(cr, art, c.robe);
   cairo_fill_preserve(cr);
   cairo_save(cr);
   cairo_clip_preserve(cr);
   cairo_new_path(cr);
   cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
   for (int y = (int)c.shoulder_top + 3; y < h; y++)
      for (int x = 1; x < 29; x++) {
         int on = 0;
         switch (c.pattern) {
         case CLOTH_DOTS:
            on = x % 4 == 1 && y % 4 == 0;
            break;
         case CLOTH_STRIPES:
            on = x % 5 == 2;
            break;
         case CLOTH_LOZENGES:
            on = (x + y) % 6 == 0 || (x - y + 60) % 6 == 0;
            break;
         default:
            on = (x + 2 * (y / 4)) % 5 == 1 && y % 4 == 1;
            break;
         }
         if (on)
            cairo_rectangle(cr, x, y, 1, 1);
      }
   // Stripes are woven in a lighter shade of the cloth, the rest in a colour of their own.
   if (c.pattern == CLOTH_STRIPES)
      art_mix(cr, art, c.robe, "white", 3, 10);
   else
      art_colour(cr, art, c.pattern == CLOTH_LOZENGES ? c.second : c.trim);
   cairo_fill(cr);
   cairo_restore(cr);
   robe_path(cr, c, in, h);
   stroke(cr, art, "black", 0.7, 0.9);
}

// ---- The three figures ----

static void king(cairo_t *cr, const ART *art, const COURT_COLOURS &c, int h) {
   const char *hair = c.hair[0];
   // Robe with an ermine collar and a front panel.
   robe(cr, art, c, 0, h);
   cairo_rectangle(cr, 12, 22, 6, h - 22);
   fill_outlined(cr, art, c.second);
   cairo_move_to(cr, 15, 22);
   cairo_line_to(cr, 15, h);
   stroke(cr, art, c.trim, 1);
   // A fur collar and a chain of office with a jewel.
   cairo_move_to(cr, 5, 21.5);
   cairo_curve_to(cr, 8, 19, 22, 19, 25, 21.5);
   cairo_curve_to(cr, 22, 23, 8, 23, 5, 21.5);
   cairo_close_path(cr);
   fill_outlined(cr, art, "white");
   cairo_move_to(cr, 7, 22);
   cairo_curve_to(cr, 9, 27, 21, 27, 23, 22);
   stroke(cr, art, c.trim, 1);
   cairo_arc(cr, MID, 26, 1.6, 0, 2 * M_PI);
   fill_outlined(cr, art, c.trim);
   // Hair at the sides, the face, a full beard and moustache.
   ellipse(cr, MID, 12.5, 5.6, 5.2);
   fill(cr, art, hair);
   face(cr, art);
   cairo_move_to(cr, 10.6, 15);
   cairo_curve_to(cr, 11, 20, 13, 22.5, 15, 23);
   cairo_curve_to(cr, 17, 22.5, 19, 20, 19.4, 15);
   cairo_curve_to(cr, 18, 17.5, 12, 17.5, 10.6, 15);
   cairo_close_path(cr);
   fill_outlined(cr, art, hair);
   pixel_features(cr, art, 13, hair);
   cairo_move_to(cr, 12, 16.8);
   cairo_curve_to(cr, 13.5, 16, 16.5, 16, 18, 16.8);
   stroke(cr, art, hair, 1);
   // A tall crown with a cap of the second colour and three jewels.
   cairo_move_to(cr, 9.8, 8.8);
   cairo_line_to(cr, 9.5, 2.5);
   cairo_line_to(cr, 12.3, 5.5);
   cairo_line_to(cr, 15, 1.6);
   cairo_line_to(cr, 17.7, 5.5);
   cairo_line_to(cr, 20.5, 2.5);
   cairo_line_to(cr, 20.2, 8.8);
   cairo_close_path(cr);
   fill_outlined(cr, art, "gold");
   cairo_save(cr);
   cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
   dot(cr, art, c.second, 12, 6, 6);
   dot(cr, art, "red", 11, 7);
   dot(cr, art, "royal", 14, 7, 2);
   dot(cr, art, "red", 18, 7);
   cairo_restore(cr);
}

static void queen(cairo_t *cr, const ART *art, const COURT_COLOURS &c, int h) {
   const char *hair = c.hair[1];
   // Long hair falling behind the shoulders.
   cairo_move_to(cr, 9, 12);
   cairo_curve_to(cr, 8, 4, 22, 4, 21, 12);
   cairo_curve_to(cr, 21.5, 17, 23, 21, 22.5, 24);
   cairo_line_to(cr, 7.5, 24);
   cairo_curve_to(cr, 7, 21, 8.5, 17, 9, 12);
   cairo_close_path(cr);
   fill_outlined(cr, art, hair);
   // A gown with a rounded neckline, trimmed in gold, and a necklace.
   robe(cr, art, c, 1.5, h);
   cairo_move_to(cr, 10.5, 20.5);
   cairo_curve_to(cr, 11, 25.5, 19, 25.5, 19.5, 20.5);
   cairo_close_path(cr);
   fill(cr, art, "skin");
   cairo_move_to(cr, 10.5, 20.7);
   cairo_curve_to(cr, 11, 25.7, 19, 25.7, 19.5, 20.7);
   stroke(cr, art, c.trim, 1.1);
   cairo_move_to(cr, 10, 26);
   cairo_line_to(cr, 20, 26);
   cairo_line_to(cr, 17, h);
   cairo_line_to(cr, 13, h);
   cairo_close_path(cr);
   fill_outlined(cr, art, c.second);
   cairo_save(cr);
   cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
   for (int x = 12; x <= 17; x += 5)
      dot(cr, art, "gold", x, 22);
   dot(cr, art, "red", 14, 23, 2);
   cairo_restore(cr);
   // The face framed by a fringe.
   face(cr, art);
   cairo_move_to(cr, 10.3, 12);
   cairo_curve_to(cr, 10.5, 7.5, 19.5, 7.5, 19.7, 12);
   cairo_curve_to(cr, 17, 9.5, 13, 9.5, 10.3, 12);
   cairo_close_path(cr);
   fill(cr, art, hair);
   pixel_features(cr, art, 12, hair);
   // A small crown of five pearls on a gold band.
   cairo_move_to(cr, 10.5, 8);
   cairo_line_to(cr, 11, 4.5);
   cairo_line_to(cr, 13, 6.2);
   cairo_line_to(cr, 15, 3.5);
   cairo_line_to(cr, 17, 6.2);
   cairo_line_to(cr, 19, 4.5);
   cairo_line_to(cr, 19.5, 8);
   cairo_close_path(cr);
   fill_outlined(cr, art, "gold");
   for (int k = -2; k <= 2; k++) {
      static const double top[] = {4.2, 5.6, 3, 5.6, 4.2};
      cairo_arc(cr, MID + 2 * k, top[k + 2], 0.9, 0, 2 * M_PI);
      fill(cr, art, "white");
   }
}

static void jack(cairo_t *cr, const ART *art, const COURT_COLOURS &c, int h) {
   const char *hair = c.hair[2];
   // A tunic with a collar of the second colour and buttons down the front.
   robe(cr, art, c, 0.5, h);
   cairo_move_to(cr, 9, 20);
   cairo_line_to(cr, 15, 26);
   cairo_line_to(cr, 21, 20);
   cairo_line_to(cr, 19, 19);
   cairo_line_to(cr, 15, 22);
   cairo_line_to(cr, 11, 19);
   cairo_close_path(cr);
   fill_outlined(cr, art, c.second);
   cairo_save(cr);
   cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
   for (int y = 27; y < h; y += 2)
      dot(cr, art, c.trim, 14, y, 2);
   cairo_restore(cr);
   // Hair cut straight at the jaw, the face, no beard.
   cairo_move_to(cr, 9.5, 18.5);
   cairo_curve_to(cr, 8.5, 12, 9.5, 8, 15, 8);
   cairo_curve_to(cr, 20.5, 8, 21.5, 12, 20.5, 18.5);
   cairo_close_path(cr);
   fill_outlined(cr, art, hair);
   face(cr, art);
   pixel_features(cr, art, 11, hair);
   // A flat cap of the second colour with a gold band and a plume.
   cairo_move_to(cr, 20.5, 7.5);
   cairo_curve_to(cr, 24.5, 6.5, 26, 3, 24.5, 0.8);
   cairo_curve_to(cr, 23, 3, 20.5, 4, 18, 6.5);
   cairo_close_path(cr);
   fill_outlined(cr, art, c.trim);
   ellipse(cr, MID, 7.8, 7, 2.8);
   fill_outlined(cr, art, c.second);
   cairo_rectangle(cr, 9.5, 9, 11, 1.4);
   fill_outlined(cr, art, c.trim);
}

// Folds where the arms meet the body.
static void sleeves(cairo_t *cr, const ART *art, int h) {
   for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, MID + side * 8.5, 21.5);
      cairo_curve_to(cr, MID + side * 9.5, 25, MID + side * 9, 28, MID + side * 8.5, h);
   }
   stroke(cr, art, "black", 0.8, 0.45);
}

void court_half(cairo_t *cr, const ART *art, int suit, int rank, int w, int h) {
   (void)w;
   COURT_COLOURS c = colours_of(suit);
   // The King of hearts holds his sword behind him; everything else is held in front.
   int behind = rank == 13 && suit == SUIT_HEARTS;
   if (behind)
      held_item(cr, art, suit, rank);
   if (rank == 13)
      king(cr, art, c, h);
   else if (rank == 12)
      queen(cr, art, c, h);
   else
      jack(cr, art, c, h);
   sleeves(cr, art, h);
   if (!behind)
      held_item(cr, art, suit, rank);
}

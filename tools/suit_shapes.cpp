// suit_shapes.cpp: heart, club, diamond and spade outlines, drawn in a unit box.
#include "suit_shapes.h"
#include <math.h>

// Each shape is drawn in a box one unit tall, centred on the origin.
static void heart(cairo_t *cr) {
   // y grows downward, so this is the bottom tip. The outline climbs the left lobe, dips to the
   // notch at y = -0.3 and comes back down the right as a mirror image.
   cairo_move_to(cr, 0, 0.5);
   cairo_curve_to(cr, -0.18, 0.3, -0.46, 0.1, -0.46, -0.17);
   cairo_curve_to(cr, -0.46, -0.38, -0.32, -0.5, -0.22, -0.5);
   cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.42, 0, -0.3);
   cairo_curve_to(cr, 0.02, -0.42, 0.1, -0.5, 0.22, -0.5);
   cairo_curve_to(cr, 0.32, -0.5, 0.46, -0.38, 0.46, -0.17);
   cairo_curve_to(cr, 0.46, 0.1, 0.18, 0.3, 0, 0.5);
   cairo_close_path(cr);
}

static void diamond(cairo_t *cr) {
   // From the top point around by the right. The control points lie inside the straight edges, so
   // the sides curve slightly inward.
   cairo_move_to(cr, 0, -0.5);
   cairo_curve_to(cr, 0.12, -0.3, 0.24, -0.15, 0.38, 0);
   cairo_curve_to(cr, 0.24, 0.15, 0.12, 0.3, 0, 0.5);
   cairo_curve_to(cr, -0.12, 0.3, -0.24, 0.15, -0.38, 0);
   cairo_curve_to(cr, -0.24, -0.15, -0.12, -0.3, 0, -0.5);
   cairo_close_path(cr);
}

static void spade(cairo_t *cr) {
   cairo_move_to(cr, 0, -0.5);
   cairo_curve_to(cr, 0.16, -0.3, 0.46, -0.12, 0.46, 0.12);
   cairo_curve_to(cr, 0.46, 0.3, 0.34, 0.38, 0.22, 0.38);
   cairo_curve_to(cr, 0.13, 0.38, 0.06, 0.33, 0.04, 0.27);
   // From the right lobe into the foot, which spreads to 0.18 either side at the bottom of the
   // box; the left half mirrors the right.
   cairo_curve_to(cr, 0.06, 0.38, 0.1, 0.45, 0.18, 0.5);
   cairo_line_to(cr, -0.18, 0.5);
   cairo_curve_to(cr, -0.1, 0.45, -0.06, 0.38, -0.04, 0.27);
   cairo_curve_to(cr, -0.06, 0.33, -0.13, 0.38, -0.22, 0.38);
   cairo_curve_to(cr, -0.34, 0.38, -0.46, 0.3, -0.46, 0.12);
   cairo_curve_to(cr, -0.46, -0.12, -0.16, -0.3, 0, -0.5);
   cairo_close_path(cr);
}

static void club(cairo_t *cr) {
   // The top leaf just reaches the box: -0.285 - 0.215 = -0.5.
   const double r = 0.215;
   // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
   // the circle.
   cairo_new_sub_path(cr);
   cairo_arc(cr, 0, -0.285, r, 0, 2 * M_PI);
   cairo_close_path(cr);
   cairo_new_sub_path(cr);
   cairo_arc(cr, -0.25, 0.1, r, 0, 2 * M_PI);
   cairo_close_path(cr);
   cairo_new_sub_path(cr);
   cairo_arc(cr, 0.25, 0.1, r, 0, 2 * M_PI);
   cairo_close_path(cr);
   // The knot between the leaves and the stem.
   cairo_move_to(cr, -0.12, -0.1);
   cairo_line_to(cr, 0.12, -0.1);
   cairo_line_to(cr, 0.12, 0.12);
   cairo_line_to(cr, -0.12, 0.12);
   cairo_close_path(cr);
   // The stem, drawn clockwise like the leaves so that the overlaps stay filled.
   cairo_move_to(cr, 0.03, 0.05);
   cairo_curve_to(cr, 0.04, 0.3, 0.1, 0.43, 0.18, 0.5);
   cairo_line_to(cr, -0.18, 0.5);
   cairo_curve_to(cr, -0.1, 0.43, -0.04, 0.3, -0.03, 0.05);
   cairo_close_path(cr);
}

// Only adds the outline to the current path; the caller sets the colour and fills. Size is the
// height: 11 at y = 19 spans 13.5 to 24.5.
void suit_path(cairo_t *cr, int suit, double x, double y, double size, int flipped) {
   cairo_save(cr);
   cairo_translate(cr, x, y);
   // A negative height turns the shape upside down. It reverses the direction of all the club's
   // parts alike, so their overlaps still fill.
   cairo_scale(cr, size, flipped ? -size : size);
   switch (suit) {
   case SUIT_HEARTS:
      heart(cr);
      break;
   case SUIT_CLUBS:
      club(cr);
      break;
   case SUIT_DIAMONDS:
      diamond(cr);
      break;
   default:
      spade(cr);
      break;
   }
   // The path is not part of the saved state and its points are already placed, so it survives the
   // restore, and a later stroke uses the caller's own line width.
   cairo_restore(cr);
}

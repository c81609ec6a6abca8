// court_art.h: the stylised Jack, Queen and King in the middle of the court cards.
#pragma once
#include "art.h"

// Draws the court picture of the rank (11 Jack, 12 Queen, 13 King) in the
// suit's colours into the card's drawing, inside the box x, y, w, h: the
// figure in the upper half and again, turned, in the lower half.
void court_picture(cairo_t *cr, const ART *art, int suit, int rank, double x, double y, double w,
                   double h);

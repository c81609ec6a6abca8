// suit_shapes.h: the four suit symbols as cairo paths.
#pragma once
#include <cairo.h>

// Suits by their number in the catalogue: two red, two black, alternating.
enum { SUIT_HEARTS, SUIT_CLUBS, SUIT_DIAMONDS, SUIT_SPADES, SUIT_COUNT };

inline int suit_is_red(int suit) {
   return suit == SUIT_HEARTS || suit == SUIT_DIAMONDS;
}

// Adds the suit's outline to the path: centred on (x, y), size pixels tall
// (and a little less wide), turned upside down when flipped is set.
void suit_path(cairo_t *cr, int suit, double x, double y, double size, int flipped);

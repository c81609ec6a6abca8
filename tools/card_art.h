// card_art.h: the 52 card faces and the card back, 54 x 72 each, and the stock base.
#pragma once
#include "art.h"

enum { CARD_W = 54, CARD_H = 72 };

// The pictures in full colour, transparent outside the rounded corners, for
// laying on any ground (caller destroys them). Suit 0..3, rank 1 (Ace) .. 13 (King).
cairo_surface_t *card_face_surface(const ART *art, int suit, int rank);
cairo_surface_t *card_back_surface(const ART *art);

// The same mapped to the palette, blended into the felt at the corners.
INDEXED_IMAGE card_face(const ART *art, int suit, int rank);
INDEXED_IMAGE card_back(const ART *art);
// The outline that marks the stock's place once every stock card is gone, 54 x 71.
INDEXED_IMAGE stock_base(const ART *art);

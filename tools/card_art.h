// card_art.h: the 52 card faces, the card back and the stock base, 54 x 72 each.
#pragma once
#include "art.h"

enum { CARD_W = 54, CARD_H = 72 };

// Face of the card of suit 0..3 and rank 1 (Ace) .. 13 (King).
INDEXED_IMAGE card_face(const ART *art, int suit, int rank);
INDEXED_IMAGE card_back(const ART *art);
// The outline that marks the stock's place once every stock card is gone.
INDEXED_IMAGE stock_base(const ART *art);

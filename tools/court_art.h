// court_art.h: the upper half of each court picture, from which the card takes both halves.
#pragma once
#include "art.h"

// Draws the figure of rank 11 (Jack), 12 (Queen) or 13 (King) of the suit into
// the box 0..w by 0..h of cr, cut at the waist by the box's lower edge.
void court_half(cairo_t *cr, const ART *art, int suit, int rank, int w, int h);

// icon_mark.h: the game's mark, a card back and the Ace of hearts fanned, drawn for one icon size.
#pragma once
#include "art.h"

// Draws the mark into the square 0..size of cr: a plain pixel-fitted form at
// the smallest sizes, turned cards with the back's lattice and a corner index
// from 32 up.
void icon_mark(cairo_t *cr, const ART *art, int size);

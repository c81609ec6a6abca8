// pixels.h: small pixel checks for drawing tests on 8-bit memory bitmaps.
#pragma once
#include <allegro.h>

// Pixels of colour c in x1..x2 by y1..y2, inclusive.
int count_colour(BITMAP *bmp, int x1, int y1, int x2, int y2, int c);

// Pixels in x1..x2 by y1..y2 where one bitmap has colour c and the other not.
// Used to compare a text drawn by the game with the same text drawn by the
// library at the place worked out by hand.
int colour_mismatches(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2, int c);

// Pixels of sprite, other than its transparent colour 0, that bmp does not
// show at the same place when the sprite's corner is at (x, y).
int sprite_misses(BITMAP *bmp, BITMAP *sprite, int x, int y);

// Pixels in x1..x2 by y1..y2 whose colours differ between a and b.
int pixel_differences(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2);

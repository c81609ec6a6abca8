// pixels.cpp: small pixel checks for drawing tests on 8-bit memory bitmaps.
#include "pixels.h"

// Both ends count, so x1 == x2 with y1 == y2 looks at one pixel. getpixel gives -1 outside the
// bitmap, which matches no colour of 0..255.
int count_colour(BITMAP *bmp, int x1, int y1, int x2, int y2, int c) {
   int n = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++)
         n += getpixel(bmp, x, y) == c;
   return n;
}

// Two different colours that are both not c count as equal.
int colour_mismatches(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2, int c) {
   int n = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++)
         n += (getpixel(a, x, y) == c) != (getpixel(b, x, y) == c);
   return n;
}

int sprite_misses(BITMAP *bmp, BITMAP *sprite, int x, int y) {
   int n = 0;
   for (int j = 0; j < sprite->h; j++)
      for (int i = 0; i < sprite->w; i++) {
         int p = getpixel(sprite, i, j);
         // A sprite pixel that falls outside bmp reads -1 there and so counts as a miss.
         n += p != 0 && getpixel(bmp, x + i, y + j) != p;
      }
   return n;
}

int pixel_differences(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2) {
   int n = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++)
         n += getpixel(a, x, y) != getpixel(b, x, y);
   return n;
}

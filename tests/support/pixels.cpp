// pixels.cpp: small pixel checks for drawing tests on 8-bit memory bitmaps.
#include "pixels.h"

int count_colour(BITMAP *bmp, int x1, int y1, int x2, int y2, int c) {
   int n = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++)
         n += getpixel(bmp, x, y) == c;
   return n;
}

int colour_mismatches(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2, int c) {
   int n = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++)
         n += (getpixel(a, x, y) == c) != (getpixel(b, x, y) == c);
   return n;
}

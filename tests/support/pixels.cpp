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

// Whether x1..x2 by y1..y2 lies inside an 8-bit memory bitmap, whose bytes
// can be read directly.
static int bytes_readable(BITMAP *bmp, int x1, int y1, int x2, int y2) {
   return is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == 8 && x1 >= 0 && y1 >= 0 &&
          x2 < bmp->w && y2 < bmp->h;
}

int pixel_differences(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2) {
   int n = 0;
   // Bytes where it can: the present test compares every frame of whole games,
   // and getpixel takes some twenty times as long.
   if (bytes_readable(a, x1, y1, x2, y2) && bytes_readable(b, x1, y1, x2, y2)) {
      for (int y = y1; y <= y2; y++)
         for (int x = x1; x <= x2; x++)
            n += a->line[y][x] != b->line[y][x];
      return n;
   }
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++)
         n += getpixel(a, x, y) != getpixel(b, x, y);
   return n;
}

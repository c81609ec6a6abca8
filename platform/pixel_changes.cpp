// pixel_changes.cpp: the rectangles where two pictures differ, found row by
// row in columns.
#include "platform/pixel_changes.h"
#include <string.h>

// Rows are looked at in columns this wide; runs of changed columns at most
// one clean column apart make one span of a row.
enum { COLUMN_W = 32 };

struct SPAN {
   int x1, x2; // first and last changed pixel
};

// Adds the span of row y to a rectangle that reaches down to the row above
// (or already to this one) and lies over it, when the two join (join_cost);
// else the span starts a rectangle. Once the list is full the span goes into
// the rectangle it joins cheapest.
static int add_span(PICTURE_RECT *rects, int count, int y, SPAN s) {
   PICTURE_RECT row = {s.x1, y, s.x2 - s.x1 + 1, 1};
   int best = -1;
   long best_cost = 0;
   for (int i = 0; i < count; i++) {
      const PICTURE_RECT *r = &rects[i];
      long cost = join_cost(r, &row);
      int above = r->y + r->h >= y && s.x1 <= r->x + r->w - 1 + COLUMN_W && s.x2 >= r->x - COLUMN_W;
      if (above && cost <= JOIN_SLACK) {
         best = i;
         break;
      }
      if (count == MAX_PICTURE_RECTS && (best < 0 || cost < best_cost)) {
         best = i;
         best_cost = cost;
      }
   }
   if (best < 0) {
      rects[count] = row;
      return count + 1;
   }
   rects[best] = rect_union(&rects[best], &row);
   return count;
}

// The changed spans of the area's rows, added to the count rectangles there are.
static int area_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *area, PICTURE_RECT *rects,
                        int count) {
   int x1 = area->x < 0 ? 0 : area->x, y1 = area->y < 0 ? 0 : area->y;
   int x2 = area->x + area->w < now->w ? area->x + area->w : now->w;
   int y2 = area->y + area->h < now->h ? area->y + area->h : now->h;
   if (x2 <= x1 || y2 <= y1)
      return count;
   int bpp = (bitmap_color_depth(now) + 7) / 8;
   int start = x1 * bpp, row_bytes = (x2 - x1) * bpp, column_bytes = COLUMN_W * bpp;
   for (int y = y1; y < y2; y++) {
      const unsigned char *a = now->line[y] + start, *b = before->line[y] + start;
      if (memcmp(a, b, (size_t)row_bytes) == 0)
         continue;
      SPAN span = {-1, -1};
      int clean = 0; // clean columns since the span's last changed one
      for (int i = 0; i < row_bytes; i += column_bytes) {
         int n = row_bytes - i < column_bytes ? row_bytes - i : column_bytes;
         if (memcmp(a + i, b + i, (size_t)n) == 0) {
            clean++;
            continue;
         }
         int first = i, last = i + n - 1;
         while (a[first] == b[first])
            first++;
         while (a[last] == b[last])
            last--;
         if (span.x1 >= 0 && clean > 1) {
            count = add_span(rects, count, y, span);
            span.x1 = -1;
         }
         if (span.x1 < 0)
            span.x1 = (start + first) / bpp;
         span.x2 = (start + last) / bpp;
         clean = 0;
      }
      count = add_span(rects, count, y, span);
   }
   return count;
}

int pixel_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *areas, int area_count,
                  PICTURE_RECT *rects) {
   int count = 0;
   for (int i = 0; i < area_count; i++)
      count = area_changes(now, before, &areas[i], rects, count);
   return count;
}

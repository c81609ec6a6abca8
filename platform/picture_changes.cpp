// picture_changes.cpp: the few rectangles in which two pictures differ.
#include "platform/picture_changes.h"
#include <string.h>

// Rows are looked at in columns this wide; runs of changed columns at most
// one clean column apart make one span of a row.
enum { COLUMN_W = 32 };
// A rectangle grows by a row when that covers at most this many unchanged
// pixels more than the row's own span; else the span starts a rectangle of
// its own. About what one more rectangle costs to send.
enum { GROW_SLACK = 1024 };

struct SPAN {
   int x1, x2; // first and last changed pixel
};

// The smallest rectangle holding r and the span s of row y.
static PICTURE_RECT grown(const PICTURE_RECT *r, int y, SPAN s) {
   int x1 = s.x1 < r->x ? s.x1 : r->x;
   int x2 = s.x2 > r->x + r->w - 1 ? s.x2 : r->x + r->w - 1;
   int y1 = r->y < y ? r->y : y;
   int y2 = r->y + r->h - 1 > y ? r->y + r->h - 1 : y;
   return PICTURE_RECT{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// Adds the span of row y to a rectangle that reaches down to the row above
// (or already to this one) and lies over it, when that covers little more
// than the span; else the span starts a rectangle. Once the list is full the
// span goes into the rectangle it enlarges least.
static int add_span(PICTURE_RECT *rects, int count, int y, SPAN s) {
   int best = -1, best_cost = 0;
   for (int i = 0; i < count; i++) {
      const PICTURE_RECT *r = &rects[i];
      PICTURE_RECT g = grown(r, y, s);
      int cost = g.w * g.h - r->w * r->h - (s.x2 - s.x1 + 1);
      int above = r->y + r->h >= y && s.x1 <= r->x + r->w - 1 + COLUMN_W && s.x2 >= r->x - COLUMN_W;
      if (above && cost <= GROW_SLACK) {
         best = i;
         break;
      }
      if (count == MAX_PICTURE_RECTS && (best < 0 || cost < best_cost)) {
         best = i;
         best_cost = cost;
      }
   }
   if (best < 0) {
      rects[count] = PICTURE_RECT{s.x1, y, s.x2 - s.x1 + 1, 1};
      return count + 1;
   }
   rects[best] = grown(&rects[best], y, s);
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

int picture_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *areas, int area_count,
                    PICTURE_RECT *rects) {
   int count = 0;
   for (int i = 0; i < area_count; i++)
      count = area_changes(now, before, &areas[i], rects, count);
   return count;
}

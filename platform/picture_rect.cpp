// picture_rect.cpp: rectangles of the picture and the rule that joins two.
#include "platform/picture_rect.h"

PICTURE_RECT rect_union(const PICTURE_RECT *a, const PICTURE_RECT *b) {
   int x1 = a->x < b->x ? a->x : b->x, y1 = a->y < b->y ? a->y : b->y;
   int x2 = a->x + a->w > b->x + b->w ? a->x + a->w : b->x + b->w;
   int y2 = a->y + a->h > b->y + b->h ? a->y + a->h : b->y + b->h;
   return PICTURE_RECT{x1, y1, x2 - x1, y2 - y1};
}

long rect_area(const PICTURE_RECT *r) {
   return (long)r->w * r->h;
}

long join_cost(const PICTURE_RECT *a, const PICTURE_RECT *b) {
   PICTURE_RECT u = rect_union(a, b);
   return rect_area(&u) - rect_area(a) - rect_area(b);
}

int rects_join(PICTURE_RECT *rects, int count, int most) {
   while (count > 1) {
      int bi = 0, bj = 1;
      long best = join_cost(&rects[0], &rects[1]);
      for (int i = 0; i < count; i++)
         for (int j = i + 1; j < count; j++) {
            long cost = join_cost(&rects[i], &rects[j]);
            if (cost < best) {
               best = cost;
               bi = i;
               bj = j;
            }
         }
      if (count <= most && best > JOIN_SLACK)
         break;
      rects[bi] = rect_union(&rects[bi], &rects[bj]);
      rects[bj] = rects[--count];
   }
   return count;
}

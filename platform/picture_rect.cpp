// picture_rect.cpp: joining a list of rectangles by the one rule.
#include "platform/picture_rect.h"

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
      // Above most, even a costly pair joins. Within it, two 10x10 squares side by side, 10 apart,
      // cost 300 - 200 = 100 and join.
      if (count <= most && best > JOIN_SLACK)
         break;
      rects[bi] = rect_union(&rects[bi], &rects[bj]);
      // bj is above bi, so filling its place from the end spares the union; order is lost.
      rects[bj] = rects[--count];
   }
   return count;
}

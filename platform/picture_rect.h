// picture_rect.h: a rectangle of the picture, from the part that is drawn
// there to the present that sends it, and the one rule that joins two.
#pragma once

// Left, top, width and height: w x h pixels from (x, y). The hit rectangles
// of the buttons (HIT_RECT) include both corners instead.
struct PICTURE_RECT {
   int x, y, w, h;
};

// The smallest rectangle holding both.
inline PICTURE_RECT rect_union(const PICTURE_RECT *a, const PICTURE_RECT *b) {
   int x1 = a->x < b->x ? a->x : b->x, y1 = a->y < b->y ? a->y : b->y;
   int x2 = a->x + a->w > b->x + b->w ? a->x + a->w : b->x + b->w;
   int y2 = a->y + a->h > b->y + b->h ? a->y + a->h : b->y + b->h;
   return PICTURE_RECT{x1, y1, x2 - x1, y2 - y1};
}

inline long rect_area(const PICTURE_RECT *r) {
   return (long)r->w * r->h;
}

// Two rectangles become one when the one around both covers at most this
// many pixels more than the two: about what one more rectangle costs, be it
// sent to the screen or drawn as one more clipped pass.
enum { JOIN_SLACK = 2048 };

// The pixels that the rectangle around both adds to the two. The pixel
// comparison asks this for every changed row, so it is inline.
inline long join_cost(const PICTURE_RECT *a, const PICTURE_RECT *b) {
   PICTURE_RECT u = rect_union(a, b);
   return rect_area(&u) - rect_area(a) - rect_area(b);
}

// Joins the two rectangles that join cheapest, while that costs at most
// JOIN_SLACK or while there are more than most; returns how many are left.
int rects_join(PICTURE_RECT *rects, int count, int most);

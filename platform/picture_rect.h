// picture_rect.h: a rectangle of the picture, from the part that is drawn
// there to the present that sends it, and the one rule that joins two.
#pragma once

// Left, top, width and height: w x h pixels from (x, y). The hit rectangles
// of the buttons (HIT_RECT) include both corners instead.
struct PICTURE_RECT {
   int x, y, w, h;
};

// The smallest rectangle holding both.
PICTURE_RECT rect_union(const PICTURE_RECT *a, const PICTURE_RECT *b);
long rect_area(const PICTURE_RECT *r);

// Two rectangles become one when the one around both covers at most this
// many pixels more than the two: about what one more rectangle costs, be it
// sent to the screen or drawn as one more clipped pass.
enum { JOIN_SLACK = 2048 };

// The pixels that the rectangle around both adds to the two.
long join_cost(const PICTURE_RECT *a, const PICTURE_RECT *b);

// Joins the two rectangles that join cheapest, while that costs at most
// JOIN_SLACK or while there are more than most; returns how many are left.
int rects_join(PICTURE_RECT *rects, int count, int most);

// picture_changes.h: the few rectangles in which two pictures differ.
#pragma once
#include <allegro.h>

// A rectangle of pixels: left, top, width, height.
struct PICTURE_RECT {
   int x, y, w, h;
};

enum { MAX_PICTURE_RECTS = 32 };

// The rectangles (at most MAX_PICTURE_RECTS) that together cover every pixel
// inside the given areas where two pictures of equal size and depth differ;
// none when they are the same there. Regions far apart get rectangles of
// their own rather than one box around both. Returns how many were written
// to rects.
int picture_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *areas, int area_count,
                    PICTURE_RECT *rects);

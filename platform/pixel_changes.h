// pixel_changes.h: where two pictures differ, as a few rectangles.
#pragma once
#include <allegro.h>
#include "platform/picture_rect.h"

enum { MAX_PICTURE_RECTS = 32 };

// The rectangles (at most MAX_PICTURE_RECTS) that together cover every pixel
// inside the given areas where two pictures of equal size and depth differ;
// none when they are the same there. Regions far apart get rectangles of
// their own rather than one box around both. Returns how many were written
// to rects.
int pixel_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *areas, int area_count,
                  PICTURE_RECT *rects);

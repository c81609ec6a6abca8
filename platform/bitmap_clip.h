// bitmap_clip.h: a bitmap's clipping set aside while the whole bitmap is drawn on.
#pragma once
#include <allegro.h>

// The bitmap's clipping, kept while the whole bitmap is drawn on.
struct CLIP {
   int on, x1, y1, x2, y2;
};

// Clips the bitmap to the whole of it; returns the clipping it had.
CLIP clip_whole(BITMAP *bitmap);
// Puts back the clipping clip_whole returned.
void clip_restore(BITMAP *bitmap, const CLIP *c);

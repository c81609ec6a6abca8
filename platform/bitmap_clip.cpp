// bitmap_clip.cpp: a bitmap's clipping set aside while the whole bitmap is drawn on.
#include "platform/bitmap_clip.h"

CLIP clip_whole(BITMAP *bitmap) {
   CLIP c;
   c.on = get_clip_state(bitmap);
   get_clip_rect(bitmap, &c.x1, &c.y1, &c.x2, &c.y2);
   set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
   set_clip_state(bitmap, 1);
   return c;
}

void clip_restore(BITMAP *bitmap, const CLIP *c) {
   set_clip_rect(bitmap, c->x1, c->y1, c->x2, c->y2);
   set_clip_state(bitmap, c->on);
}

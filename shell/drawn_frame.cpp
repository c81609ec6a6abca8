// drawn_frame.cpp: draws of each frame only what changed in the buffer's picture.
#include "shell/drawn_frame.h"
#include "shell/frame.h"
#include <string.h>

// frame_draw clipped to each box, then the buffer's clipping as it was.
static void draw_in(const GAME_STATE *state, BITMAP *buffer, const DATAFILE *datafile,
                    const PICTURE_BOX *boxes, int count) {
   int x1, y1, x2, y2;
   get_clip_rect(buffer, &x1, &y1, &x2, &y2);
   int on = get_clip_state(buffer);
   set_clip_state(buffer, 1);
   for (int i = 0; i < count; i++) {
      const PICTURE_BOX *b = &boxes[i];
      set_clip_rect(buffer, b->x, b->y, b->x + b->w - 1, b->y + b->h - 1);
      frame_draw(state, buffer, datafile);
   }
   set_clip_rect(buffer, x1, y1, x2, y2);
   set_clip_state(buffer, on);
}

int frame_draw_changed(DRAWN_FRAME *drawn, const GAME_STATE *state, BITMAP *buffer,
                       const DATAFILE *datafile, PICTURE_RECT *rects) {
   // Byte for byte: padding that differs can only make equal records look
   // different, which costs one drawing, never the other way round.
   // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
   int same = memcmp(&drawn->state, state, sizeof *state) == 0;
   if (drawn->valid && !state->labels.head && same)
      return 0;

   PICTURE_PARTS parts;
   picture_parts_of(state, datafile, &parts);
   PICTURE_BOX boxes[MAX_PICTURE_BOXES];
   int count = drawn->valid ? picture_changes_between(&drawn->parts, &parts, boxes) : -1;
   if (count < 0) {
      frame_draw(state, buffer, datafile);
      boxes[0] = PICTURE_BOX{0, 0, buffer->w, buffer->h};
      count = 1;
   } else {
      draw_in(state, buffer, datafile, boxes, count);
   }
   memcpy(&drawn->state, state, sizeof *state);
   memcpy(&drawn->parts, &parts, sizeof parts);
   drawn->valid = 1;
   for (int i = 0; i < count; i++)
      rects[i] = PICTURE_RECT{boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h};
   return count;
}

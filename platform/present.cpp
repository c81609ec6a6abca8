// present.cpp: puts a finished frame on the screen, sending only what changed.
#include "platform/present.h"
#include "platform/bitmap_clip.h"
#include "platform/pixel_changes.h"
#include "platform/pointer.h"

// Each present draws the pointer into the buffer, compares the result with a private copy of the
// screen, and copies the differing rectangles to both the target and that copy, which keeps the
// two alike for the next comparison. The pixels under the pointer are saved first and put back
// last, so the buffer keeps none of it. present_start must come before the first present.
static int fit_under(PRESENTER *presenter) {
   BITMAP *under = presenter->under;
   if (under && under->w >= mouse_sprite->w && under->h >= mouse_sprite->h)
      return 1;
   if (under)
      destroy_bitmap(under);
   // On failure this stays null: the frame goes out without a pointer and the next one tries
   // again.
   presenter->under = create_bitmap(mouse_sprite->w, mouse_sprite->h);
   return presenter->under != NULL;
}

// The pointer's box at (x, y); pixel_changes cuts it to the bitmap.
static PICTURE_RECT pointer_box(int x, int y) {
   return PICTURE_RECT{x, y, mouse_sprite->w, mouse_sprite->h};
}

// Where the picture may differ from what the screen shows: where the buffer
// was drawn since the last present, and where the pointer was and is.
static int changes(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn, int drawn_count,
                   int pointer, int x, int y, PICTURE_RECT *rects) {
   PICTURE_RECT areas[MAX_PICTURE_RECTS + 2];
   // Until the first present the copy's pixels are undefined, and a longer list would overrun
   // areas: both send the whole buffer.
   if (!presenter->sent || drawn_count > MAX_PICTURE_RECTS) {
      rects[0] = PICTURE_RECT{0, 0, buffer->w, buffer->h};
      return 1;
   }
   int n = 0;
   for (; n < drawn_count; n++)
      areas[n] = drawn[n];
   int moved = pointer != presenter->pointer ||
               (pointer && (x != presenter->pointer_x || y != presenter->pointer_y));
   // A 16-pixel-wide pointer moving from x = 10 to 14 has columns 10 to 25 and 14 to 29 compared.
   if (moved && presenter->pointer)
      areas[n++] = pointer_box(presenter->pointer_x, presenter->pointer_y);
   if (moved && pointer)
      areas[n++] = pointer_box(x, y);
   if (n == 0)
      return 0;
   return pixel_changes(buffer, presenter->shown, areas, n, rects);
}

int present_picture(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn,
                    int drawn_count, BITMAP *target) {
   int x = 0, y = 0;
   int pointer = pointer_place(&x, &y) && fit_under(presenter);
   CLIP c = clip_whole(buffer);
   if (pointer) {
      // At x = -3 blit skips three columns and fills under from column 3; the restore is clipped
      // alike, so the pixels return to their places.
      blit(buffer, presenter->under, x, y, 0, 0, mouse_sprite->w, mouse_sprite->h);
      draw_pointer(buffer, x, y);
   }

   PICTURE_RECT rects[MAX_PICTURE_RECTS];
   int count = changes(presenter, buffer, drawn, drawn_count, pointer, x, y, rects);
   presenter->sent = 1;
   // Stored only after changes has read the previous place.
   presenter->pointer = pointer;
   presenter->pointer_x = x;
   presenter->pointer_y = y;
   for (int i = 0; i < count; i++) {
      const PICTURE_RECT *r = &rects[i];
      blit(buffer, target, r->x, r->y, r->x, r->y, r->w, r->h);
      blit(buffer, presenter->shown, r->x, r->y, r->x, r->y, r->w, r->h);
   }

   if (pointer)
      blit(presenter->under, buffer, 0, 0, x, y, mouse_sprite->w, mouse_sprite->h);
   clip_restore(buffer, &c);
   return count;
}

int present_start(PRESENTER *presenter) {
   presenter->shown = create_bitmap(SCREEN_W, SCREEN_H);
   presenter->under = NULL;
   presenter->sent = 0;
   presenter->pointer = 0;
   if (!presenter->shown)
      return 0;
   return 1;
}

void present_stop(PRESENTER *presenter) {
   if (presenter->shown)
      destroy_bitmap(presenter->shown);
   if (presenter->under)
      destroy_bitmap(presenter->under);
   presenter->shown = presenter->under = NULL;
}

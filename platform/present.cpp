// present.cpp: puts a finished frame on the screen, sending only what changed.
#include "platform/present.h"
#include "platform/picture_changes.h"
#include "platform/window.h"

#ifdef TOLVANE_FRAME_LOG
// Benchmark builds only: the monotonic time of every present, one line of
// nanoseconds each, into the file named at build time.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

static void log_present() {
   static int fd = -2;
   if (fd == -2)
      fd = open(TOLVANE_FRAME_LOG, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
   if (fd < 0)
      return;
   struct timespec now;
   clock_gettime(CLOCK_MONOTONIC, &now);
   char line[32];
   int n =
       snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
   if (write(fd, line, (size_t)n) != n) {
      close(fd);
      fd = -1;
   }
}
#endif

int pointer_place(int *x, int *y) {
   if (!mouse_sprite || !mouse_on_screen())
      return 0;
   *x = mouse_x - mouse_x_focus;
   *y = mouse_y - mouse_y_focus;
   return 1;
}

// The bitmap's clipping, kept while the whole bitmap is drawn on.
struct CLIP {
   int on, x1, y1, x2, y2;
};

static CLIP clip_whole(BITMAP *bitmap) {
   CLIP c;
   c.on = get_clip_state(bitmap);
   get_clip_rect(bitmap, &c.x1, &c.y1, &c.x2, &c.y2);
   set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
   set_clip_state(bitmap, 1);
   return c;
}

static void clip_restore(BITMAP *bitmap, const CLIP *c) {
   set_clip_rect(bitmap, c->x1, c->y1, c->x2, c->y2);
   set_clip_state(bitmap, c->on);
}

void draw_pointer(BITMAP *bitmap, int x, int y) {
   CLIP c = clip_whole(bitmap);
   draw_sprite(bitmap, mouse_sprite, x, y);
   clip_restore(bitmap, &c);
}

static int fit_under(PRESENTER *presenter) {
   BITMAP *under = presenter->under;
   if (under && under->w >= mouse_sprite->w && under->h >= mouse_sprite->h)
      return 1;
   if (under)
      destroy_bitmap(under);
   presenter->under = create_bitmap(mouse_sprite->w, mouse_sprite->h);
   return presenter->under != NULL;
}

// The pointer's box at (x, y); picture_changes cuts it to the bitmap.
static PICTURE_RECT pointer_box(int x, int y) {
   return PICTURE_RECT{x, y, mouse_sprite->w, mouse_sprite->h};
}

// Where the picture may differ from what the screen shows: where the buffer
// was drawn since the last present, and where the pointer was and is.
static int changes(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn, int drawn_count,
                   int pointer, int x, int y, PICTURE_RECT *rects) {
   PICTURE_RECT areas[MAX_PICTURE_RECTS + 2];
   if (!presenter->sent || drawn_count > MAX_PICTURE_RECTS) {
      rects[0] = PICTURE_RECT{0, 0, buffer->w, buffer->h};
      return 1;
   }
   int n = 0;
   for (; n < drawn_count; n++)
      areas[n] = drawn[n];
   int moved = pointer != presenter->pointer ||
               (pointer && (x != presenter->pointer_x || y != presenter->pointer_y));
   if (moved && presenter->pointer)
      areas[n++] = pointer_box(presenter->pointer_x, presenter->pointer_y);
   if (moved && pointer)
      areas[n++] = pointer_box(x, y);
   if (n == 0)
      return 0;
   return picture_changes(buffer, presenter->shown, areas, n, rects);
}

int present_picture(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn,
                    int drawn_count, BITMAP *target) {
   int x = 0, y = 0;
   int pointer = pointer_place(&x, &y) && fit_under(presenter);
   CLIP c = clip_whole(buffer);
   if (pointer) {
      blit(buffer, presenter->under, x, y, 0, 0, mouse_sprite->w, mouse_sprite->h);
      draw_pointer(buffer, x, y);
   }

   PICTURE_RECT rects[MAX_PICTURE_RECTS];
   int count = changes(presenter, buffer, drawn, drawn_count, pointer, x, y, rects);
   presenter->sent = 1;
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
   window_events_start();
   return 1;
}

void present_frame(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn, int drawn_count,
                   FRAME_CLOCK *clock) {
   // The frame's wait, where the library's vsync() would be.
   frame_clock_wait(clock);
   window_input_seen();
   window_events_read();
   present_picture(presenter, buffer, drawn, drawn_count, screen);
   window_events_read();
#ifdef TOLVANE_FRAME_LOG
   log_present();
#endif
}

void present_stop(PRESENTER *presenter) {
   window_events_stop();
   if (presenter->shown)
      destroy_bitmap(presenter->shown);
   if (presenter->under)
      destroy_bitmap(presenter->under);
   presenter->shown = presenter->under = NULL;
}

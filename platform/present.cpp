// present.cpp: puts a finished frame on the screen, sending only what changed.
#include "platform/present.h"
#include "platform/window.h"
#include <string.h>

#ifdef TOLVANE_FRAME_LOG
// Benchmark builds only: the monotonic time of every present, one line of
// nanoseconds each, into the file named at build time.
#include "platform/clock.h"
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

static void log_present() {
   static int fd = -2;
   if (fd == -2)
      fd = open(TOLVANE_FRAME_LOG, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
   if (fd < 0)
      return;
   char line[32];
   int n = snprintf(line, sizeof line, "%lld\n", steady_nanos());
   if (write(fd, line, (size_t)n) != n) {
      close(fd);
      fd = -1;
   }
}
#endif

// Rows are looked at in columns this wide; runs of changed columns at most
// one clean column apart make one span of a row.
enum { COLUMN_W = 32 };

struct SPAN {
   int x1, x2; // first and last changed pixel
};

// Adds the span of row y to a rectangle that reaches down to the row above
// (or already to this one) and lies over it, when the two join (join_cost);
// else the span starts a rectangle. Once the list is full the span goes into
// the rectangle it joins cheapest.
static int add_span(PICTURE_RECT *rects, int count, int y, SPAN s) {
   PICTURE_RECT row = {s.x1, y, s.x2 - s.x1 + 1, 1};
   int best = -1;
   long best_cost = 0;
   for (int i = 0; i < count; i++) {
      const PICTURE_RECT *r = &rects[i];
      long cost = join_cost(r, &row);
      int above = r->y + r->h >= y && s.x1 <= r->x + r->w - 1 + COLUMN_W && s.x2 >= r->x - COLUMN_W;
      if (above && cost <= JOIN_SLACK) {
         best = i;
         break;
      }
      if (count == MAX_PICTURE_RECTS && (best < 0 || cost < best_cost)) {
         best = i;
         best_cost = cost;
      }
   }
   if (best < 0) {
      rects[count] = row;
      return count + 1;
   }
   rects[best] = rect_union(&rects[best], &row);
   return count;
}

// The changed spans of the area's rows, added to the count rectangles there are.
static int area_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *area, PICTURE_RECT *rects,
                        int count) {
   int x1 = area->x < 0 ? 0 : area->x, y1 = area->y < 0 ? 0 : area->y;
   int x2 = area->x + area->w < now->w ? area->x + area->w : now->w;
   int y2 = area->y + area->h < now->h ? area->y + area->h : now->h;
   if (x2 <= x1 || y2 <= y1)
      return count;
   int bpp = (bitmap_color_depth(now) + 7) / 8;
   int start = x1 * bpp, row_bytes = (x2 - x1) * bpp, column_bytes = COLUMN_W * bpp;
   for (int y = y1; y < y2; y++) {
      const unsigned char *a = now->line[y] + start, *b = before->line[y] + start;
      if (memcmp(a, b, (size_t)row_bytes) == 0)
         continue;
      SPAN span = {-1, -1};
      int clean = 0; // clean columns since the span's last changed one
      for (int i = 0; i < row_bytes; i += column_bytes) {
         int n = row_bytes - i < column_bytes ? row_bytes - i : column_bytes;
         if (memcmp(a + i, b + i, (size_t)n) == 0) {
            clean++;
            continue;
         }
         int first = i, last = i + n - 1;
         while (a[first] == b[first])
            first++;
         while (a[last] == b[last])
            last--;
         if (span.x1 >= 0 && clean > 1) {
            count = add_span(rects, count, y, span);
            span.x1 = -1;
         }
         if (span.x1 < 0)
            span.x1 = (start + first) / bpp;
         span.x2 = (start + last) / bpp;
         clean = 0;
      }
      count = add_span(rects, count, y, span);
   }
   return count;
}

int pixel_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *areas, int area_count,
                  PICTURE_RECT *rects) {
   int count = 0;
   for (int i = 0; i < area_count; i++)
      count = area_changes(now, before, &areas[i], rects, count);
   return count;
}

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

// The pointer's box at (x, y); pixel_changes cuts it to the bitmap.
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
   return pixel_changes(buffer, presenter->shown, areas, n, rects);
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
   window_rest_behind();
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

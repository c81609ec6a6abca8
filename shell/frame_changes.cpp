// frame_changes.cpp: what changed in the picture since the last frame, and
// drawing only that into the buffer.
#include "shell/frame_changes.h"
#include "shell/frame.h"
#include <string.h>

enum {
   PART_MARGIN = 2,  // every part's box is taken this much wider on each side
   MAX_CHANGED = 48, // more changed boxes than this, and the whole picture is drawn
};

// The box with its margin, cut to the screen; 0 when the list is full.
static int add_box(PICTURE_RECT *changed, int *n, const PICTURE_RECT *box) {
   int x1 = box->x - PART_MARGIN, y1 = box->y - PART_MARGIN;
   int x2 = box->x + box->w + PART_MARGIN, y2 = box->y + box->h + PART_MARGIN;
   x1 = x1 < 0 ? 0 : x1;
   y1 = y1 < 0 ? 0 : y1;
   x2 = x2 > SCREEN_W ? SCREEN_W : x2;
   y2 = y2 > SCREEN_H ? SCREEN_H : y2;
   if (x2 <= x1 || y2 <= y1)
      return 1;
   if (*n == MAX_CHANGED)
      return 0;
   changed[(*n)++] = PICTURE_RECT{x1, y1, x2 - x1, y2 - y1};
   return 1;
}

static int same_part(const PICTURE_PART *a, const PICTURE_PART *b) {
   return a->key == b->key && a->look == b->look && a->box.x == b->box.x && a->box.y == b->box.y &&
          a->box.w == b->box.w && a->box.h == b->box.h;
}

// Rectangles inside the screen, at most MAX_DRAWN_RECTS, that hold every
// pixel in which the pictures of two lists of parts can differ: 0 when they
// cannot, -1 when drawing the whole picture is the better way.
static int parts_changes(const PICTURE_PARTS *before, const PICTURE_PARTS *now,
                         PICTURE_RECT *rects) {
   if (before->count < 0 || now->count < 0)
      return -1;
   // Where each key stands in the list before, -1 where it does not.
   int where[PART_KEY_LIMIT];
   memset(where, 0xff, sizeof where);
   for (int i = 0; i < before->count; i++) {
      int k = before->part[i].key;
      if (k < 0 || k >= PART_KEY_LIMIT || where[k] >= 0)
         return -1;
      where[k] = i;
   }

   // A part that kept its key, look and box draws what it drew; every other
   // one, as it was and as it is, is drawn again.
   unsigned char kept_before[MAX_PICTURE_PARTS] = {}, kept_now[MAX_PICTURE_PARTS] = {};
   PICTURE_RECT changed[MAX_CHANGED];
   int n = 0;
   for (int j = 0; j < now->count; j++) {
      const PICTURE_PART *part = &now->part[j];
      int i = part->key >= 0 && part->key < PART_KEY_LIMIT ? where[part->key] : -1;
      if (i >= 0 && same_part(&before->part[i], part)) {
         kept_before[i] = kept_now[j] = 1;
         continue;
      }
      if (!add_box(changed, &n, &part->box))
         return -1;
   }
   for (int i = 0; i < before->count; i++)
      if (!kept_before[i] && !add_box(changed, &n, &before->part[i].box))
         return -1;

   // What stays must keep its order, or where two such parts overlap the
   // other one would now lie on top. A part that went over or under the
   // ones before it is drawn again; the rest keep their order.
   int last = -1;
   for (int j = 0; j < now->count; j++) {
      if (!kept_now[j])
         continue;
      int i = where[now->part[j].key];
      if (i > last) {
         last = i;
         continue;
      }
      if (!add_box(changed, &n, &now->part[j].box))
         return -1;
   }

   // Few rectangles; when they cover so much that one whole pass is cheaper, none.
   n = rects_join(changed, n, MAX_DRAWN_RECTS);
   long total = 0;
   for (int i = 0; i < n; i++)
      total += rect_area(&changed[i]);
   if (total * 2 > (long)SCREEN_W * SCREEN_H)
      return -1;
   memcpy(rects, changed, sizeof changed[0] * (size_t)n);
   return n;
}

// frame_draw clipped to each rectangle, then the buffer's clipping as it was.
static void draw_in(const GAME_STATE *state, BITMAP *buffer, const DATAFILE *datafile,
                    const PICTURE_RECT *rects, int count) {
   int x1, y1, x2, y2;
   get_clip_rect(buffer, &x1, &y1, &x2, &y2);
   int on = get_clip_state(buffer);
   set_clip_state(buffer, 1);
   for (int i = 0; i < count; i++) {
      const PICTURE_RECT *r = &rects[i];
      set_clip_rect(buffer, r->x, r->y, r->x + r->w - 1, r->y + r->h - 1);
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
   frame_parts(state, datafile, &parts);
   int count = drawn->valid ? parts_changes(&drawn->parts, &parts, rects) : -1;
   if (count < 0) {
      frame_draw(state, buffer, datafile);
      rects[0] = PICTURE_RECT{0, 0, buffer->w, buffer->h};
      count = 1;
   } else {
      draw_in(state, buffer, datafile, rects, count);
   }
   memcpy(&drawn->state, state, sizeof *state);
   memcpy(&drawn->parts, &parts, sizeof parts);
   drawn->valid = 1;
   return count;
}

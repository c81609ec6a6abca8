// picture_parts.cpp: the play screen's parts, and where two frames' pictures can differ.
#include "ui/picture_parts.h"
#include "ui/label_view.h"
#include "ui/table_view.h"
#include <string.h>

enum {
   BOX_MARGIN = 2, // every box is taken this much wider on each side
   // Two boxes become one when that draws at most this many pixels more:
   // about what one more pass over the frame costs, clipped to nothing.
   MERGE_SLACK = 4096,
   MAX_RAW_BOXES = 48, // more changed boxes than this, and the whole picture is drawn
   KEY_LIMIT = PART_LABEL + MAX_PICTURE_PARTS
};

PICTURE_BOX box_union(const PICTURE_BOX *a, const PICTURE_BOX *b) {
   int x1 = a->x < b->x ? a->x : b->x, y1 = a->y < b->y ? a->y : b->y;
   int x2 = a->x + a->w > b->x + b->w ? a->x + a->w : b->x + b->w;
   int y2 = a->y + a->h > b->y + b->h ? a->y + a->h : b->y + b->h;
   return PICTURE_BOX{x1, y1, x2 - x1, y2 - y1};
}

void picture_parts_of(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PARTS *parts) {
   parts->count = -1;
   if (state->screen != SCREEN_PLAY)
      return;
   // In the order frame_draw draws them.
   PICTURE_PART *part = parts->part;
   int n = play_table_parts(state, datafile, part);
   n += status_line_parts(state, datafile, part + n);
   int labels = labels_parts(&state->labels, datafile, part + n, MAX_PICTURE_PARTS - 1 - n);
   if (labels < 0)
      return;
   n += labels;
   part[n++] = exit_button_part(state);
   parts->count = n;
}

static int same_part(const PICTURE_PART *a, const PICTURE_PART *b) {
   return a->key == b->key && a->look == b->look && a->box.x == b->box.x && a->box.y == b->box.y &&
          a->box.w == b->box.w && a->box.h == b->box.h;
}

static long area(const PICTURE_BOX *b) {
   return (long)b->w * b->h;
}

// The box with its margin, cut to the screen; 0 when the list is full.
static int add_box(PICTURE_BOX *raw, int *n, const PICTURE_BOX *box) {
   int x1 = box->x - BOX_MARGIN, y1 = box->y - BOX_MARGIN;
   int x2 = box->x + box->w + BOX_MARGIN, y2 = box->y + box->h + BOX_MARGIN;
   x1 = x1 < 0 ? 0 : x1;
   y1 = y1 < 0 ? 0 : y1;
   x2 = x2 > SCREEN_W ? SCREEN_W : x2;
   y2 = y2 > SCREEN_H ? SCREEN_H : y2;
   if (x2 <= x1 || y2 <= y1)
      return 1;
   if (*n == MAX_RAW_BOXES)
      return 0;
   raw[(*n)++] = PICTURE_BOX{x1, y1, x2 - x1, y2 - y1};
   return 1;
}

// Joins the two boxes whose union adds least, while that adds little or
// while there are more than the list holds. -1 when the boxes cover so much
// that one whole pass is cheaper.
static int merged(PICTURE_BOX *raw, int n, PICTURE_BOX *boxes) {
   while (n > 1) {
      int bi = 0, bj = 1;
      long best = 0;
      for (int i = 0; i < n; i++)
         for (int j = i + 1; j < n; j++) {
            PICTURE_BOX u = box_union(&raw[i], &raw[j]);
            long cost = area(&u) - area(&raw[i]) - area(&raw[j]);
            if ((i == 0 && j == 1) || cost < best) {
               best = cost;
               bi = i;
               bj = j;
            }
         }
      if (n <= MAX_PICTURE_BOXES && best > MERGE_SLACK)
         break;
      raw[bi] = box_union(&raw[bi], &raw[bj]);
      raw[bj] = raw[--n];
   }
   long total = 0;
   for (int i = 0; i < n; i++)
      total += area(&raw[i]);
   if (total * 2 > (long)SCREEN_W * SCREEN_H)
      return -1;
   memcpy(boxes, raw, sizeof raw[0] * (size_t)n);
   return n;
}

int picture_changes_between(const PICTURE_PARTS *before, const PICTURE_PARTS *now,
                            PICTURE_BOX *boxes) {
   if (before->count < 0 || now->count < 0)
      return -1;
   // Where each key stands in the list before, -1 where it does not.
   int where[KEY_LIMIT];
   memset(where, 0xff, sizeof where);
   for (int i = 0; i < before->count; i++) {
      int k = before->part[i].key;
      if (k < 0 || k >= KEY_LIMIT || where[k] >= 0)
         return -1;
      where[k] = i;
   }

   // A part that kept its key, look and box draws what it drew; every other
   // one, as it was and as it is, is drawn again.
   unsigned char kept_before[MAX_PICTURE_PARTS] = {}, kept_now[MAX_PICTURE_PARTS] = {};
   PICTURE_BOX raw[MAX_RAW_BOXES];
   int n = 0;
   for (int j = 0; j < now->count; j++) {
      const PICTURE_PART *part = &now->part[j];
      int i = part->key >= 0 && part->key < KEY_LIMIT ? where[part->key] : -1;
      if (i >= 0 && same_part(&before->part[i], part)) {
         kept_before[i] = kept_now[j] = 1;
         continue;
      }
      if (!add_box(raw, &n, &part->box))
         return -1;
   }
   for (int i = 0; i < before->count; i++)
      if (!kept_before[i] && !add_box(raw, &n, &before->part[i].box))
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
      if (!add_box(raw, &n, &now->part[j].box))
         return -1;
   }
   return merged(raw, n, boxes);
}

// label_view.cpp: the floating score labels as pills with their points.
#include "ui/label_view.h"
#include "shell/catalogue.h"
#include "ui/shapes.h"
#include <stdio.h>

enum {
   LABEL_BOX_HALF_HEIGHT = 10,
   LABEL_BOX_MARGIN = 10 // the box reaches this far left of the measured text
};

// A label's text and the top-left corner of its pill.
struct LABEL_PLACE {
   char text[16];
   int x, y;
};

static LABEL_PLACE label_place(const SCORE_LABEL *label, FONT *body) {
   LABEL_PLACE place;
   snprintf(place.text, sizeof place.text, "%d", label->points);
   // Measured in the body font although drawn in the heading font.
   int len = text_length(body, place.text);
   place.x = label->x - len / 2 - LABEL_BOX_MARGIN;
   place.y = label->y - LABEL_BOX_HALF_HEIGHT;
   return place;
}

void labels_draw(const LABEL_LIST *list, BITMAP *bitmap, const DATAFILE *datafile) {
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   for (const SCORE_LABEL *label = list->head; label; label = label->next) {
      LABEL_PLACE place = label_place(label, body);
      draw_label_box(bitmap, place.x, place.y, makecol(255, 255, 227), heading, place.text);
   }
}

int labels_parts(const LABEL_LIST *list, const DATAFILE *datafile, PICTURE_PART *parts, int room) {
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   int n = 0;
   for (const SCORE_LABEL *label = list->head; label; label = label->next) {
      if (n == room)
         return -1;
      LABEL_PLACE place = label_place(label, body);
      parts[n] = PICTURE_PART{PART_LABEL + n, label->points,
                              label_box(place.x, place.y, heading, place.text)};
      n++;
   }
   return n;
}

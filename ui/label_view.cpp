// label_view.cpp: the floating score labels as pills with their points.
#include "ui/label_view.h"
#include "shell/catalogue.h"
#include "ui/shapes.h"
#include <stdio.h>

enum {
   LABEL_BOX_HALF_HEIGHT = 10,
   LABEL_BOX_MARGIN = 10 // the box reaches this far left of the measured text
};

void labels_draw(const LABEL_LIST *list, BITMAP *bitmap, DATAFILE *datafile) {
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   for (const SCORE_LABEL *label = list->head; label; label = label->next) {
      char text[16];
      snprintf(text, sizeof text, "%d", label->points);
      // Measured in the body font although drawn in the heading font.
      int len = text_length(body, text);
      int colour = makecol(255, 255, 227);
      draw_label_box(bitmap, label->x - len / 2 - LABEL_BOX_MARGIN,
                     label->y - LABEL_BOX_HALF_HEIGHT, colour, heading, text);
   }
}

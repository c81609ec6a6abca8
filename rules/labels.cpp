// labels.cpp: the floating score labels, from the card that earned them to the score.
#include "rules/labels.h"
#include "rules/cards.h"
#include "rules/waste.h"

enum {
   // A label starts 27 px right of and 20 px below its table point: on a
   // card's horizontal middle, just under its top edge.
   LABEL_START_DX = TABLE_LEFT + 27,
   LABEL_START_DY = TABLE_TOP + 20
};

void labels_clear(LABEL_LIST *list) {
   list->head = NULL;
}

void labels_add(LABEL_LIST *list, int start_x, int start_y, int target_x, int target_y, int animate,
                int points) {
   SCORE_LABEL *label = (SCORE_LABEL *)label_alloc(sizeof *label);
   if (!label)
      return; // no memory: the points are lost, play goes on
   label->from_x = label->x = screen_cx() + LABEL_START_DX + start_x;
   label->from_y = label->y = screen_cy() + LABEL_START_DY + start_y;
   label->to_x = table_to_screen_x(target_x);
   label->to_y = table_to_screen_y(target_y);
   label->step = 0;
   label->animate = animate;
   label->points = points;
   label->next = list->head;
   list->head = label;
}

int labels_advance(LABEL_LIST *list) {
   int landed = 0;
   SCORE_LABEL **link = &list->head;
   while (*link) {
      SCORE_LABEL *label = *link;
      if (label->animate) {
         label->x = flight_position(label->from_x, label->to_x, (unsigned)label->step);
         label->y = flight_position(label->from_y, label->to_y, (unsigned)label->step);
      }
      if (label->step == FLIGHT_STEPS) {
         landed += label->points;
         *link = label->next;
         label_free(label);
      } else {
         label->step++;
         link = &label->next;
      }
   }
   return landed;
}

int labels_pending(const LABEL_LIST *list) {
   int sum = 0;
   for (const SCORE_LABEL *label = list->head; label; label = label->next)
      sum += label->points;
   return sum;
}

int labels_flush(LABEL_LIST *list) {
   int sum = 0;
   SCORE_LABEL *label = list->head;
   while (label) {
      SCORE_LABEL *next = label->next;
      sum += label->points;
      label_free(label);
      label = next;
   }
   list->head = NULL; // nothing may point at a freed label, even before labels_clear
   return sum;
}

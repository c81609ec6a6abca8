// waste.cpp: moving a card onto the waste and stepping its flight there.
#include "rules/waste.h"

int flight_position(int from, int to, unsigned step) {
   // from + (to - from) * step / FLIGHT_STEPS exactly, in fiftieths, the whole
   // sum truncated toward zero: a card moving left goes 491, 488, 486, ...
   // not 491, 489. Integers, so every machine finds the same places.
   long long fiftieths = (long long)from * FLIGHT_STEPS + ((long long)to - from) * step;
   return (int)(fiftieths / FLIGHT_STEPS);
}

void move_to_waste(CARD *cards, int position, int animate) {
   CARD moved = cards[position];
   for (int j = position; j < WASTE_POS; j++)
      cards[j] = cards[j + 1];
   cards[WASTE_POS] = moved;

   CARD *top = &cards[WASTE_POS];
   top->face_up = 1;
   top->pile = PILE_WASTE;
   if (animate) {
      top->flying = 1;
      top->from_x = top->x;
      top->from_y = top->y;
      top->to_x = WASTE_X;
      top->to_y = WASTE_Y;
      top->step = 0;
   } else {
      top->x = WASTE_X;
      top->y = WASTE_Y;
   }
}

void step_flight(CARD *card) {
   if (!card->flying)
      return;
   card->x = flight_position(card->from_x, card->to_x, card->step);
   card->y = flight_position(card->from_y, card->to_y, card->step);
   if (card->step == FLIGHT_STEPS) {
      // The last step lands exactly on the waste, whatever the interpolation gave.
      card->flying = 0;
      card->x = card->to_x;
      card->y = card->to_y;
   }
   card->step++;
}

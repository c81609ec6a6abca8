// busy_frame.cpp: builds and replays the busy play frame of the benchmarks.
#include "bench/busy_frame.h"
#include "rules/waste.h"
#include "shell/frame.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "rules/deal.h"
#include <string.h>

// Labels are added this many frames apart, so they are spread along the way
// and the oldest is still short of landing after one more frame.
enum { LABEL_SPACING = 4, FIRST_FLIGHT_STEPS = 12, SECOND_FLIGHT_STEPS = 31 };

static void advance_flights(GAME_STATE *state, int frames) {
   for (int i = 0; i < frames; i++)
      for (int p = 0; p < CARD_COUNT; p++)
         step_flight(&state->cards[p]);
}

int busy_frame_start(BUSY_FRAME *busy) {
   busy->datafile = headless_start();
   if (!busy->datafile)
      return 0;
   busy->buffer = headless_buffer();

   GAME_STATE *state = &busy->state;
   srand(1);
   game_state_init(state);
   game_state_deal(state);
   state->screen = SCREEN_PLAY;

   // A stock card on its way, then a bottom-row card following it.
   state->stock_end--;
   move_to_waste(state->cards, state->slot_pos[state->stock_end], 1);
   advance_flights(state, SECOND_FLIGHT_STEPS - FIRST_FLIGHT_STEPS);
   move_to_waste(state->cards, state->slot_pos[TABLEAU_COUNT - 1], 1);
   advance_flights(state, FIRST_FLIGHT_STEPS);
   for (int p = 0; p < CARD_COUNT; p++)
      state->slot_pos[state->cards[p].slot] = p;
   state->run = 7;
   state->score = 12345;

   // Ten labels from ten bottom-row places with figures of different widths.
   for (int i = 0; i < BUSY_LABELS; i++) {
      int points = (i + 1) * (i + 1) * 37;
      labels_add(&state->labels, 5 + 54 * i, 113, LABEL_TARGET_X, LABEL_TARGET_Y, 1, points);
      for (int f = 0; f < LABEL_SPACING; f++)
         labels_advance(&state->labels);
   }

   int n = 0;
   for (SCORE_LABEL *label = state->labels.head; label; label = label->next) {
      busy->labels[n] = label;
      busy->saved_labels[n] = *label;
      n++;
   }
   busy->saved = *state;
   headless_mouse(600, 20, 0);
   return n == BUSY_LABELS;
}

void busy_frame_reset(BUSY_FRAME *busy) {
   memcpy(&busy->state, &busy->saved, sizeof busy->state);
   for (int i = 0; i < BUSY_LABELS; i++)
      *busy->labels[i] = busy->saved_labels[i];
}

void busy_frame_run(BUSY_FRAME *busy) {
   busy_frame_reset(busy);
   headless_frame(&busy->state, busy->buffer, 600, 20, 0);
}

void busy_frame_stop(BUSY_FRAME *busy) {
   busy_frame_reset(busy);
   labels_flush(&busy->state.labels);
   destroy_bitmap(busy->buffer);
}

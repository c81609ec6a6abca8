// pacing.cpp: sleeping to absolute frame deadlines on the steady clock.
#include "platform/pacing.h"
#include "platform/clock.h"

void frame_clock_start(FRAME_CLOCK *clock) {
   clock->start = steady_nanos();
   clock->frame = 0;
}

void frame_clock_wait(FRAME_CLOCK *clock) {
   clock->frame++;
   // Deadlines from the frame count, so that rounding never drifts.
   long long due = clock->start + clock->frame * NANOS_PER_SECOND / FRAMES_PER_SECOND;
   long long now = steady_nanos();
   if (now > due + NANOS_PER_SECOND / FRAMES_PER_SECOND) {
      clock->start = now;
      clock->frame = 0;
      return;
   }
   sleep_until_nanos(due);
}

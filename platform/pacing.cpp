// pacing.cpp: sleeping to absolute frame deadlines on the monotonic clock.
#include "platform/pacing.h"
#include <errno.h>

static const long long NANOS_PER_SECOND = 1000000000LL;

static long long to_nanos(const struct timespec *t) {
   return (long long)t->tv_sec * NANOS_PER_SECOND + t->tv_nsec;
}

static struct timespec from_nanos(long long n) {
   struct timespec t;
   t.tv_sec = (time_t)(n / NANOS_PER_SECOND);
   t.tv_nsec = (long)(n % NANOS_PER_SECOND);
   return t;
}

void frame_clock_start(FRAME_CLOCK *clock) {
   clock_gettime(CLOCK_MONOTONIC, &clock->start);
   clock->frame = 0;
}

void frame_clock_wait(FRAME_CLOCK *clock) {
   clock->frame++;
   // Deadlines from the frame count, so that rounding never drifts.
   long long start = to_nanos(&clock->start);
   long long due = start + clock->frame * NANOS_PER_SECOND / FRAMES_PER_SECOND;

   struct timespec now;
   clock_gettime(CLOCK_MONOTONIC, &now);
   if (to_nanos(&now) > due + NANOS_PER_SECOND / FRAMES_PER_SECOND) {
      clock->start = now;
      clock->frame = 0;
      return;
   }

   struct timespec deadline = from_nanos(due);
   while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, NULL) == EINTR) {
   }
}

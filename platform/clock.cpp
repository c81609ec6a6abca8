// clock.cpp: the monotonic clock and absolute sleeps on it.
#include "platform/clock.h"
#include <errno.h>
#include <time.h>

// Reads and sleeps on the same CLOCK_MONOTONIC, so a due time can be computed from steady_nanos().
long long steady_nanos() {
   struct timespec t;
   clock_gettime(CLOCK_MONOTONIC, &t);
   return (long long)t.tv_sec * NANOS_PER_SECOND + t.tv_nsec;
}

void sleep_until_nanos(long long due) {
   struct timespec deadline;
   deadline.tv_sec = (time_t)(due / NANOS_PER_SECOND);
   deadline.tv_nsec = (long)(due % NANOS_PER_SECOND);
   // The deadline is absolute, so retrying after a signal does not lengthen the sleep.
   while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, NULL) == EINTR) {
   }
}

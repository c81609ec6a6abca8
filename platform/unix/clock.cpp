// clock.cpp: the monotonic clock and absolute sleeps on it.
#include "platform/clock.h"
#include <errno.h>
#include <poll.h>
#include <sched.h>
#include <time.h>

long long steady_nanos() {
   struct timespec t;
   clock_gettime(CLOCK_MONOTONIC, &t);
   return (long long)t.tv_sec * NANOS_PER_SECOND + t.tv_nsec;
}

// Where clock_nanosleep is refused (a strict seccomp filter answers EPERM,
// say; nanosleep is the same call underneath), ppoll's timeout sleeps the
// time that is left, and where that is refused too the wait yields until
// the time has come: late or early by a little, never unpaced.
static void sleep_until_otherwise(long long due) {
   for (long long left; (left = due - steady_nanos()) > 0;) {
      struct timespec pause;
      pause.tv_sec = (time_t)(left / NANOS_PER_SECOND);
      pause.tv_nsec = (long)(left % NANOS_PER_SECOND);
      if (ppoll(NULL, 0, &pause, NULL) < 0 && errno != EINTR)
         sched_yield();
   }
}

void sleep_until_nanos(long long due) {
   struct timespec deadline;
   deadline.tv_sec = (time_t)(due / NANOS_PER_SECOND);
   deadline.tv_nsec = (long)(due % NANOS_PER_SECOND);
   int error;
   while ((error = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, NULL)) == EINTR) {
   }
   if (error != 0)
      sleep_until_otherwise(due);
}

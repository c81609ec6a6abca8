/* fixed_time.c: preloaded into the game so that time() returns the start time chosen beforehand. */
#include <stdlib.h>
#include <time.h>

/* The deal follows srand(time(NULL)); TOLVANE_FIXED_TIME makes it known in advance. Without it the
 * shim reads the real clock. */
time_t time(time_t *result) {
   const char *fixed = getenv("TOLVANE_FIXED_TIME");
   time_t now;
   if (fixed) {
      now = (time_t)strtoll(fixed, NULL, 10);
   } else {
      struct timespec ts;
      clock_gettime(CLOCK_REALTIME, &ts);
      now = ts.tv_sec;
   }
   if (result)
      *result = now;
   return now;
}

/* frozen_time.c: an LD_PRELOAD shim whose time() reads TOLVANE_FROZEN_TIME, so that the game deals
 * a known table. */
#include <stdlib.h>
#include <time.h>

time_t time(time_t *out) {
   const char *frozen = getenv("TOLVANE_FROZEN_TIME");
   time_t now;
   if (frozen) {
      now = (time_t)strtoll(frozen, NULL, 10);
   } else {
      struct timespec clock;
      clock_gettime(CLOCK_REALTIME, &clock);
      now = clock.tv_sec;
   }
   if (out)
      *out = now;
   return now;
}

// frame_log.cpp: the time of every present, for the benchmarks.
#include "platform/frame_log.h"

#ifdef TOLVANE_FRAME_LOG
#include "platform/clock.h"
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

// Writes one timestamp line per call through a descriptor opened on the first call and kept in a
// static.
void frame_log_present() {
   static int fd = -2;
   if (fd == -2)
      fd = open(TOLVANE_FRAME_LOG, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
   if (fd < 0)
      return;
   char line[32];
   int n = snprintf(line, sizeof line, "%lld\n", steady_nanos());
   // A short or failed write ends logging for good: -1 is not -2, so no later call reopens the
   // file.
   if (write(fd, line, (size_t)n) != n) {
      close(fd);
      fd = -1;
   }
}
#else
void frame_log_present() {}
#endif

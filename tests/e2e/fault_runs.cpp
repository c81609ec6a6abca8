// fault_runs.cpp: the run count and random seed of the fault tests, from the environment.
#include "fault_runs.h"
#include <stdlib.h>
#include <time.h>

// Parses positive decimal numbers from the environment; unset, empty, malformed or non-positive
// text reads as 0, which sends each caller to its fallback.
static long positive_env(const char *name) {
   const char *text = getenv(name);
   if (!text || !*text)
      return 0;
   char *end;
   long value = strtol(text, &end, 10);
   // "20x" leaves end at the x, so it gives 0, not 20.
   return *end == 0 && value > 0 ? value : 0;
}

int fault_runs(int short_runs) {
   long runs = positive_env("TOLVANE_FAULT_RUNS");
   // A million or more also falls back, so the cast to int loses nothing.
   return runs > 0 && runs < 1000000 ? (int)runs : short_runs;
}

int fault_runs_of(const char *variable) {
   long runs = positive_env(variable);
   return runs > 0 && runs < 1000000 ? (int)runs : fault_runs();
}

unsigned fault_seed() {
   long seed = positive_env("TOLVANE_FAULT_SEED");
   if (seed > 0)
      return (unsigned)seed;
   struct timespec now;
   clock_gettime(CLOCK_REALTIME, &now);
   // The nanoseconds vary the seed between runs begun in the same second.
   return (unsigned)(now.tv_sec ^ now.tv_nsec);
}

// frame_count.cpp: runs the busy play frame a given number of times, for
// counting its instructions under callgrind (--toggle-collect=run_busy_frames).
#include "bench/busy_frame.h"
#include <stdio.h>
#include <stdlib.h>

// Not inlined, so that callgrind can collect exactly the frames.
__attribute__((noinline)) void run_busy_frames(BUSY_FRAME *busy, int frames);

void run_busy_frames(BUSY_FRAME *busy, int frames) {
   for (int i = 0; i < frames; i++)
      busy_frame_run(busy);
}

int main(int argc, char **argv) {
   int frames = argc > 1 ? atoi(argv[1]) : 100;
   static BUSY_FRAME busy;
   if (frames < 1 || !busy_frame_start(&busy)) {
      fprintf(stderr, "frame_count: cannot build the busy frame\n");
      return 1;
   }
   run_busy_frames(&busy, frames);
   busy_frame_stop(&busy);
   printf("%d frames\n", frames);
   return 0;
}

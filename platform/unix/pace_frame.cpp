// pace_frame.cpp: the frame loop's pace on X11, which the start watch counts.
#include "platform/pacing.h"
#include "platform/unix/start_watch.h"

void pace_frame(FRAME_CLOCK *clock) {
   start_watch_beat();
   frame_clock_wait(clock);
}

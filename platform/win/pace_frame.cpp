// pace_frame.cpp (Windows): the frame loop's pace, which rests while the
// window is behind another.
#include "platform/pacing.h"
#include "platform/win/background.h"

void pace_frame(FRAME_CLOCK *clock) {
   frame_clock_wait(clock);
   background_rest();
}

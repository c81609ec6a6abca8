// pacing.h: a steady 60 frames per second from absolute deadlines on the
// system's steady clock. The library's vsync() on X11 either does not wait or
// waits about 27 ms, so the game paces its frames itself.
#pragma once

enum { FRAMES_PER_SECOND = 60 };

struct FRAME_CLOCK {
   long long start; // when frame 0 of the current schedule was due, in ns
   long long frame; // frames since then
};

void frame_clock_start(FRAME_CLOCK *clock);
// Sleeps until the next frame is due, never spinning. A frame that ran late by
// more than a whole frame starts a new schedule instead of rushing to catch up.
void frame_clock_wait(FRAME_CLOCK *clock);

// The frame loop's pace: waits until the next frame is due
// (frame_clock_wait). On Windows, while the window is behind another, it
// then waits until the window comes to the front or is asked to close, at
// most a quarter of a second. On X11 a display that lets no frame be paced
// for a minute ends the game.
void pace_frame(FRAME_CLOCK *clock);

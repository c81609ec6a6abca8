// present.cpp (Windows): puts a finished frame on the screen in one blit.
#include "platform/present.h"

// The library's windowed drivers put a blit to the screen into the window at once.
void present_frame(BITMAP *buffer, FRAME_CLOCK *clock) {
   // The frame's wait, where the library's vsync() would be.
   frame_clock_wait(clock);
   show_mouse(buffer);
   blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   show_mouse(NULL);
}

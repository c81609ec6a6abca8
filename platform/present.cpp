// present.cpp: puts a finished frame on the screen in one blit.
#include "platform/present.h"

void present_frame(BITMAP *buffer, FRAME_CLOCK *clock) {
   // The frame's wait, where the library's vsync() would be.
   frame_clock_wait(clock);
   show_mouse(buffer);
   blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   show_mouse(NULL);
}

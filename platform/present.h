// present.h: puts a finished frame on the screen.
#pragma once
#include <allegro.h>
#include "platform/pacing.h"

// Waits for the frame's time, draws the pointer into the buffer, copies the
// whole buffer to the screen in one blit and takes the pointer off again.
void present_frame(BITMAP *buffer, FRAME_CLOCK *clock);

// present.h: puts a finished frame on the screen, sending only what changed.
#pragma once
#include <allegro.h>
#include "platform/picture_rect.h"

// What the screen shows, so that only what changes need be sent.
struct PRESENTER {
   BITMAP *shown; // the picture on the screen, pointer included
   BITMAP *under; // the buffer's pixels under the pointer while it is drawn
   int sent;      // the screen has had the whole picture once
   int pointer;   // the pointer is on the screen, at pointer_x, pointer_y
   int pointer_x, pointer_y;
};

// Once the graphics mode is set: a copy of the picture the size of the
// screen. 0 when there is no memory for the copy.
int present_start(PRESENTER *presenter);

// Draws the pointer into the buffer, copies to target (the screen, or any
// bitmap the size of the buffer) the rectangles where the picture differs
// from what the screen shows (nothing when nothing does), and takes the
// pointer off again. drawn holds the drawn_count rectangles of the buffer
// drawn since the last present: only they and the pointer's old and new
// places are looked at. Returns how many rectangles were copied.
int present_picture(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn,
                    int drawn_count, BITMAP *target);

// Before the library shuts down; safe to call more than once.
void present_stop(PRESENTER *presenter);

// present.h: puts a finished frame on the screen, sending only what changed.
#pragma once
#include <allegro.h>
#include "platform/pacing.h"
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
// screen, and the window's events read by each present from now on. 0 when
// there is no memory for the copy.
int present_start(PRESENTER *presenter);
// Waits for the frame's time, reads the window's events, draws the pointer
// into the buffer, sends the rectangles where the picture differs from what
// the screen shows (nothing when nothing does), takes the pointer off again
// and reads the window's events once more, so that the next frame's input
// is read where it always was: after the picture went out. drawn holds the
// drawn_count rectangles of the buffer drawn since the last present: only
// they and the pointer's old and new places are looked at.
void present_frame(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn, int drawn_count,
                   FRAME_CLOCK *clock);
// Before the library shuts down; safe to call more than once.
void present_stop(PRESENTER *presenter);

enum { MAX_PICTURE_RECTS = 32 };

// The rectangles (at most MAX_PICTURE_RECTS) that together cover every pixel
// inside the given areas where two pictures of equal size and depth differ;
// none when they are the same there. Regions far apart get rectangles of
// their own rather than one box around both. Returns how many were written
// to rects.
int pixel_changes(BITMAP *now, BITMAP *before, const PICTURE_RECT *areas, int area_count,
                  PICTURE_RECT *rects);

// The picture step of a present, on any target the size of the buffer:
// returns how many rectangles were copied to it.
int present_picture(PRESENTER *presenter, BITMAP *buffer, const PICTURE_RECT *drawn,
                    int drawn_count, BITMAP *target);

// The pointer as the library's show_mouse(bitmap) draws it: the mouse sprite
// with its focus at mouse_x, mouse_y, clipped to the bitmap, and nothing
// while the pointer is outside the window. Returns 0 when nothing is drawn,
// else 1 and the sprite's place.
int pointer_place(int *x, int *y);
void draw_pointer(BITMAP *bitmap, int x, int y);

// frame_changes.h: what changed in the picture since the last frame, and
// drawing only that into the buffer.
#pragma once
#include "shell/game_state.h"
#include "ui/picture_parts.h"
#include <allegro.h>

enum { MAX_DRAWN_RECTS = 8 };

// The state the buffer's picture was drawn from, and its parts.
struct DRAWN_FRAME {
   GAME_STATE state;
   PICTURE_PARTS parts;
   int valid; // the buffer holds the picture of state
};

// Makes the buffer hold this frame's picture. Nothing is drawn when the state
// is byte for byte the one last drawn and no score label is in flight (a
// label's place lies outside the record); else frame_draw draws the whole
// picture, or, clipped, just the rectangles where the picture can differ
// from the one in the buffer. Returns how many rectangles of the buffer it
// drew into rects (room for MAX_DRAWN_RECTS): 0 when none.
int frame_draw_changed(DRAWN_FRAME *drawn, const GAME_STATE *state, BITMAP *buffer,
                       const DATAFILE *datafile, PICTURE_RECT *rects);

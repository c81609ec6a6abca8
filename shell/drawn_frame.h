// drawn_frame.h: leaves out drawing a frame that would repeat the picture in the buffer.
#pragma once
#include <allegro.h>
#include "shell/game_state.h"

// The state the buffer's picture was drawn from.
struct DRAWN_FRAME {
   GAME_STATE state;
   int valid; // the buffer holds the picture of state
};

// frame_draw, unless the buffer already holds this frame's picture: the state
// is byte for byte the one last drawn and no score label is in flight (a
// label's place lies outside the record). Returns 1 when it drew.
int frame_draw_changed(DRAWN_FRAME *drawn, const GAME_STATE *state, BITMAP *buffer,
                       DATAFILE *datafile);

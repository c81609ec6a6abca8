// drawn_frame.cpp: leaves out drawing a frame that would repeat the picture in the buffer.
#include "shell/drawn_frame.h"
#include "shell/frame.h"
#include <string.h>

int frame_draw_changed(DRAWN_FRAME *drawn, const GAME_STATE *state, BITMAP *buffer,
                       DATAFILE *datafile) {
   if (drawn->valid && !state->labels.head && memcmp(&drawn->state, state, sizeof *state) == 0)
      return 0;
   frame_draw(state, buffer, datafile);
   memcpy(&drawn->state, state, sizeof *state);
   drawn->valid = 1;
   return 1;
}

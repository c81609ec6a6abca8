// drawn_frame.cpp: leaves out drawing a frame that would repeat the picture in the buffer.
#include "shell/drawn_frame.h"
#include "shell/frame.h"
#include <string.h>

int frame_draw_changed(DRAWN_FRAME *drawn, const GAME_STATE *state, BITMAP *buffer,
                       DATAFILE *datafile) {
   // Byte for byte: padding that differs can only make equal records look
   // different, which costs one drawing, never the other way round.
   // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
   int same = memcmp(&drawn->state, state, sizeof *state) == 0;
   if (drawn->valid && !state->labels.head && same)
      return 0;
   frame_draw(state, buffer, datafile);
   memcpy(&drawn->state, state, sizeof *state);
   drawn->valid = 1;
   return 1;
}

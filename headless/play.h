// play.h: frames, clicks and keys through the game's own frame functions, headless.
#pragma once
#include "shell/game_state.h"
#include <allegro.h>

// One frame with the mouse at (x, y) and these buttons down (bit 0 the
// left): frame_update, then, when buffer is given, frame_draw into it with
// the archive headless_start loaded.
void headless_frame(GAME_STATE *state, BITMAP *buffer, int x, int y, int buttons);
void headless_frames(GAME_STATE *state, BITMAP *buffer, int x, int y, int buttons, int count);

// A click at one place: the left button down for press frames, then up for
// release frames.
void headless_click(GAME_STATE *state, BITMAP *buffer, int x, int y, int press, int release);

// The key with this scancode held down for count frames with the mouse at
// rest at (x, y), then let go.
void headless_hold_key(GAME_STATE *state, BITMAP *buffer, int scancode, int x, int y, int count);

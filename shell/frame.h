// frame.h: one frame of the game, split so that tests can run it headless.
#pragma once
#include "shell/game_state.h"
#include "ui/picture_parts.h"
#include <allegro.h>
#include <atomic>

// Input and update: latch release, the screen's update, crediting landed
// labels, the quit test, "Exit Game" arming and the A key.
void frame_update(GAME_STATE *state);

// The whole picture into the buffer, layer by layer; changes nothing.
void frame_draw(const GAME_STATE *state, BITMAP *buffer, const DATAFILE *datafile);
// The same picture as parts, in the order frame_draw draws them.
void frame_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PARTS *parts);

// Set by the window's close button, from whatever thread the library uses.
void on_close_button();

// Non-zero once the window's close button was clicked; nothing resets it.
extern std::atomic<int> close_requested;

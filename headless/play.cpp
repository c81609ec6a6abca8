// play.cpp: frames, clicks and keys through the game's own frame functions, headless.
#include "headless/play.h"
#include "headless/headless.h"
#include "shell/frame.h"

void headless_frame(GAME_STATE *state, BITMAP *buffer, int x, int y, int buttons) {
   // Set before the update, so this same frame already sees the new place and buttons.
   headless_mouse(x, y, buttons);
   frame_update(state);
   if (buffer)
      frame_draw(state, buffer, headless_archive());
}

void headless_frames(GAME_STATE *state, BITMAP *buffer, int x, int y, int buttons, int count) {
   for (int i = 0; i < count; i++)
      headless_frame(state, buffer, x, y, buttons);
}

void headless_click(GAME_STATE *state, BITMAP *buffer, int x, int y, int press, int release) {
   // With press 0 no frame runs with the button down; with release 0 mouse_b stays 1 afterwards.
   headless_frames(state, buffer, x, y, 1, press);
   headless_frames(state, buffer, x, y, 0, release);
}

void headless_hold_key(GAME_STATE *state, BITMAP *buffer, int scancode, int x, int y, int count) {
   // Set once, since headless_frame rewrites the mouse each frame but not the keys; nothing enters
   // the keyboard buffer.
   key[scancode] = 1;
   headless_frames(state, buffer, x, y, 0, count);
   key[scancode] = 0;
}

// mouse_buttons.h (Windows): the mouse buttons, handed on from the frame loop.
#pragma once

// Once the window is open: from now on the library's mouse driver keeps
// button events waiting until mouse_buttons_read hands them on.
void mouse_buttons_start();
// The game has looked at mouse_b since the last read.
void mouse_buttons_seen();
// The button events that may go before the game's next look, each at the
// place where it came; and the pointer's place.
void mouse_buttons_read();
// Every event waiting goes at once, and none waits any more.
void mouse_buttons_stop();

// window.cpp (Windows): the library's own thread reads the window's events;
// the frame loop hands on the mouse buttons (mouse_buttons.h), and the game
// keeps running behind another window (background.h).
#include "platform/window.h"
#include "platform/win/background.h"
#include "platform/win/mouse_buttons.h"
#include <stdlib.h>

// The frame loop hands the buttons on; its thread alone uses this.
static int keeping;

void window_events_start() {
   if (keeping)
      return;
   static int stop_registered;
   if (!stop_registered && atexit(window_events_stop) == 0)
      stop_registered = 1;
   mouse_buttons_start();
   keeping = 1;
   background_start();
}

void window_input_seen() {
   mouse_buttons_seen();
}

void window_events_read() {
   if (!keeping)
      return;
   mouse_buttons_read();
}

void window_events_stop() {
   if (!keeping)
      return;
   keeping = 0;
   background_stop();
   mouse_buttons_stop();
}

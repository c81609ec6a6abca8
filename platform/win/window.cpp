// window.cpp (Windows): the library's own thread reads the window's events
// there, and a lost X display is no matter: nothing to do.
#include "platform/window.h"

void window_watch_display() {}

int window_shared_memory_works() {
   return 1;
}

void window_shared_memory_release() {}
void window_pointer_absolute() {}

void window_events_start() {}

void window_input_seen() {}

void window_events_read() {}

void window_events_stop() {}

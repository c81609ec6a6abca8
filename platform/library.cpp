// library.cpp: starting the graphics library, with or without a display.
#include "platform/library.h"
#include "platform/quit_signals.h"
#include <allegro.h>

void start_library() {
   catch_quit_requests();
   if (allegro_init() != 0)
      install_allegro(SYSTEM_NONE, &errno, atexit);
   // The library has put its own handlers in place, which end the game from
   // inside the signal.
   catch_quit_requests();
}

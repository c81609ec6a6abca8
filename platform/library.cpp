// library.cpp: starting the graphics library, with or without a display.
#include "platform/library.h"
#include "platform/desktop_identity.h"
#include "platform/window.h"
#include <allegro.h>

void start_library() {
   set_desktop_identity();
   window_watch_display();
   if (allegro_init() != 0)
      install_allegro(SYSTEM_NONE, &errno, atexit);
}

// library.cpp: starting the graphics library, with or without a display.
#include "platform/library.h"
#include <allegro.h>

void start_library() {
   if (allegro_init() != 0)
      install_allegro(SYSTEM_NONE, &errno, atexit);
}

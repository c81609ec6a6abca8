// system_start.cpp (Windows): the library starts with no configuration;
// the window opens through its windowed driver.
#include "platform/library.h"
#include "platform/system_start.h"
#include <allegro.h>
#include <stdio.h>

int system_start(int, int, char *error, int size) {
   use_no_configuration();
   if (allegro_init() == 0)
      return 1;
   snprintf(error, (size_t)size, "%s", allegro_error);
   return 0;
}

int open_game_window(int width, int height) {
   return set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0);
}

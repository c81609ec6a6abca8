// library.cpp: starting the graphics library, with or without a display.
#include "platform/library.h"
#include "platform/desktop_identity.h"
#include "platform/quit_signals.h"
#include "platform/standard_files.h"
#include "platform/window.h"
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>

static char start_error[ALLEGRO_ERROR_SIZE];

void start_library() {
   // While allegro_init runs, its own handlers stand in place of the game's,
   // and a signal would end the game inside its start-up: held back until
   // the game's handlers are back.
   hold_quit_requests();
   open_standard_files();
   // The game keeps no configuration. Without this the library reads
   // allegro.cfg beside the program, or ~/allegro.cfg, ~/.allegrorc,
   // /etc/allegro.cfg, /etc/allegrorc, and a damaged one can stall it. A file
   // set before allegro_init is the one it reloads there; this one is always
   // empty, and nothing the game calls ever writes the configuration back.
   // (set_config_data would leave no file name to reload: allegro_init crashes.)
   set_config_file("/dev/null");
   set_desktop_identity();
   window_watch_display();
   if (allegro_init() != 0) {
      // The X11 port says nothing when it cannot open the display.
      const char *display = getenv("DISPLAY");
      if (allegro_error[0])
         snprintf(start_error, sizeof start_error, "%s", allegro_error);
#ifndef ALLEGRO_WINDOWS
      else if (!display || !*display)
         snprintf(start_error, sizeof start_error, "no X display: DISPLAY is not set");
      else
         snprintf(start_error, sizeof start_error, "the X display \"%s\" could not be opened",
                  display);
#else
      (void)display;
#endif
      install_allegro(SYSTEM_NONE, &errno, atexit);
   } else {
      set_window_icons();
   }
   // The library has put its own handlers in place, which end the game from
   // inside the signal; the requests held back arrive now.
   catch_quit_requests();
}

const char *library_start_error() {
   return start_error;
}

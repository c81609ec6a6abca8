// library.cpp: starting the graphics library, with or without a display.
#include "platform/library.h"
#include "platform/quit_signals.h"
#include "platform/system_start.h"
#include <allegro.h>
#include <stdlib.h>

static char start_error[ALLEGRO_ERROR_SIZE];

void start_library(int width, int height) {
   // While allegro_init runs, its own handlers stand in place of the game's,
   // and a signal would end the game inside its start-up: held back (from
   // the first line of main) until the game's handlers are back.
   if (!system_start(width, height, start_error, sizeof start_error))
      install_allegro(SYSTEM_NONE, &errno, atexit);
   // Ctrl+Alt+End would end the game (on X11 the library sends it SIGTERM):
   // a chord pressed by chance (remote desktops use it for Ctrl+Alt+Del)
   // must not end a game that Esc, "Exit Game" and the close button end.
   three_finger_flag = FALSE;
   // The library has put its own handlers in place, which end the game from
   // inside the signal, and shut it down inside a crash; the game's are back
   // and the requests held back arrive now.
   catch_quit_requests();
}

const char *library_start_error() {
   return start_error;
}

void use_no_configuration() {
   // The game keeps no configuration. Without this the library reads
   // allegro.cfg beside the program, or ~/allegro.cfg, ~/.allegrorc,
   // /etc/allegro.cfg, /etc/allegrorc, and a damaged one can stall it. A file
   // set before allegro_init is the one it reloads there; this one is always
   // empty, and nothing the game calls ever writes the configuration back.
   // (set_config_data would leave no file name to reload: allegro_init crashes.)
   set_config_file("/dev/null");
}

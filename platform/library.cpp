// library.cpp: starting the graphics library, with or without a display.
#include "platform/library.h"
#include "platform/unix/desktop_identity.h"
#include "platform/quit_signals.h"
#include "platform/unix/standard_files.h"
#include "platform/unix/start_watch.h"
#include "platform/window.h"
#include <allegro.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#ifndef ALLEGRO_WINDOWS
#include <sys/mman.h>
#endif

static char start_error[ALLEGRO_ERROR_SIZE];

// Xlib and xcb abort (an assertion) when memory runs out in the middle of
// the X11 port's start, as under a tight limit on the address space: the
// port starts only with this much room to spare.
static int room_to_start() {
#ifndef ALLEGRO_WINDOWS
   const size_t room = (size_t)12 << 20;
   void *at = mmap(NULL, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
   // mmap's failure is the address -1.
   if ((intptr_t)at == -1)
      return 0;
   munmap(at, room);
#endif
   return 1;
}

void start_library(int width, int height) {
   // While allegro_init runs, its own handlers stand in place of the game's,
   // and a signal would end the game inside its start-up: held back (from
   // the first line of main) until the game's handlers are back.
   open_standard_files();
   // From here to the end (but while a message waits on the player), a
   // display that never lets the game go on ends it instead of leaving it
   // waiting: the start, then every frame's pace.
   char why[128];
   snprintf(why, sizeof why, "no %d x %d window: the display did not answer within %d s", width,
            height, START_WATCH_SECONDS);
   start_watch_begin(why);
   // The game keeps no configuration. Without this the library reads
   // allegro.cfg beside the program, or ~/allegro.cfg, ~/.allegrorc,
   // /etc/allegro.cfg, /etc/allegrorc, and a damaged one can stall it. A file
   // set before allegro_init is the one it reloads there; this one is always
   // empty, and nothing the game calls ever writes the configuration back.
   // (set_config_data would leave no file name to reload: allegro_init crashes.)
   set_config_file("/dev/null");
   set_desktop_identity();
   window_watch_display();
   // Always room on Windows, whose configuration cppcheck also reads.
   // cppcheck-suppress knownConditionTrueFalse
   if (!room_to_start()) {
      snprintf(start_error, sizeof start_error, "not enough memory to start the display");
      install_allegro(SYSTEM_NONE, &errno, atexit);
   } else if (allegro_init() != 0) {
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
      set_window_identity();
   }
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

int open_game_window(int width, int height) {
#ifndef ALLEGRO_WINDOWS
   // The X11 port shares the picture's memory with the server whenever
   // DISPLAY names a local display, and reads DISPLAY for nothing else once
   // the connection is open: naming none while the mode is set keeps it off.
   static char display[4096];
   const char *name = getenv("DISPLAY");
   int shared = window_shared_memory_works() || !name ||
                snprintf(display, sizeof display, "%s", name) >= (int)sizeof display;
   if (!shared)
      setenv("DISPLAY", "", 1);
   int result = set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0);
   if (!shared)
      setenv("DISPLAY", display, 1);
   window_shared_memory_release();
   // The window is mapped inside set_gfx_mode, and a player or test may move
   // the pointer over it from then on.
   if (result == 0)
      window_pointer_absolute();
   return result;
#else
   return set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0);
#endif
}

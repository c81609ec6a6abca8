// system_start.cpp: the library's X11 port started with the display
// watched, and its window opened where the server sees what is drawn.
#include "platform/library.h"
#include "platform/system_start.h"
#include "platform/unix/desktop_identity.h"
#include "platform/unix/display_lost.h"
#include "platform/unix/pointer_start.h"
#include "platform/unix/shared_memory.h"
#include "platform/unix/standard_files.h"
#include "platform/unix/start_watch.h"
#include <allegro.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>

// Xlib and xcb abort (an assertion) when memory runs out in the middle of
// the X11 port's start, as under a tight limit on the address space: the
// port starts only with this much room to spare.
static int room_to_start() {
   const size_t room = (size_t)12 << 20;
   void *at = mmap(NULL, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
   // mmap's failure is the address -1.
   if ((intptr_t)at == -1)
      return 0;
   munmap(at, room);
   return 1;
}

int system_start(int width, int height, char *error, int size) {
   open_standard_files();
   // From here to the end (but while a message waits on the player), a
   // display that never lets the game go on ends it instead of leaving it
   // waiting: the start, then every frame's pace.
   char why[128];
   snprintf(why, sizeof why, "no %d x %d window: the display did not answer within %d s", width,
            height, START_WATCH_SECONDS);
   start_watch_begin(why);
   use_no_configuration();
   set_desktop_identity();
   display_lost_watch();
   if (!room_to_start()) {
      snprintf(error, (size_t)size, "not enough memory to start the display");
      return 0;
   }
   if (allegro_init() != 0) {
      // The X11 port says nothing when it cannot open the display.
      const char *display = getenv("DISPLAY");
      if (allegro_error[0])
         snprintf(error, (size_t)size, "%s", allegro_error);
      else if (!display || !*display)
         snprintf(error, (size_t)size, "no X display: DISPLAY is not set");
      else
         snprintf(error, (size_t)size, "the X display \"%s\" could not be opened", display);
      return 0;
   }
   set_window_identity();
   return 1;
}

int open_game_window(int width, int height) {
   // The X11 port shares the picture's memory with the server whenever
   // DISPLAY names a local display, and reads DISPLAY for nothing else once
   // the connection is open: naming none while the mode is set keeps it off.
   static char display[4096];
   const char *name = getenv("DISPLAY");
   int shared = shared_memory_works() || !name ||
                snprintf(display, sizeof display, "%s", name) >= (int)sizeof display;
   if (!shared)
      setenv("DISPLAY", "", 1);
   int result = set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0);
   if (!shared)
      setenv("DISPLAY", display, 1);
   shared_memory_release();
   // The window is mapped inside set_gfx_mode, and a player or test may move
   // the pointer over it from then on.
   if (result == 0)
      pointer_follow_absolute();
   return result;
}

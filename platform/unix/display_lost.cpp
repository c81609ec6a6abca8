// display_lost.cpp: the game ends with one line when its X display goes away.
//
// Xlib's default error handlers call exit(), whose handlers include the
// library's allegro_exit, which waits for the lock that the failing call
// holds: the game would hang. Ours write one line and leave with _exit(1).
#include "platform/unix/display_lost.h"
#include "platform/clock.h"
#include "platform/unix/error_write.h"
#include <allegro.h>
#include <xalleg.h>
#include <unistd.h>

// How often a request that changes nothing but fails once the window is gone
// goes to the server: a window destroyed while no frame is being sent is
// noticed within a quarter of a second.
static const long long CHECK_NANOS = 250000000LL;

static long long next_check;

static void display_lost(const char *why) {
   error_write("Display lost: ");
   error_write(why);
   error_write("\n");
   _exit(1);
}

// Xlib's XErrorHandler type fixes the event's pointer as non-const.
// cppcheck-suppress constParameterCallback
static int on_x_error(Display *, XErrorEvent *error) {
   if (error->error_code == BadWindow || error->error_code == BadDrawable)
      display_lost("the game's window was destroyed.");
   display_lost("the X server refused a request.");
   return 0;
}

static int on_x_io_error(Display *) {
   display_lost("the connection to the X server broke.");
   return 0;
}

void display_lost_watch() {
   XSetErrorHandler(on_x_error);
   XSetIOErrorHandler(on_x_io_error);
}

void display_lost_checks_start() {
   next_check = steady_nanos() + CHECK_NANOS;
}

void display_lost_check() {
   long long now = steady_nanos();
   if (now >= next_check) {
      XSetWindowAttributes unchanged;
      XChangeWindowAttributes(_xwin.display, _xwin.window, 0, &unchanged);
      next_check = now + CHECK_NANOS;
   }
}

// window.cpp: the window's events on X11, read on the frame loop's thread,
// and the end of the game when the X display goes away.
//
// Library internals used here (Allegro 4.4's X11 port, src/x and src/unix):
// - _unix_bg_man: the port's background thread wakes every millisecond and
//   every 10 ms runs _xwin_handle_input, which reads the window's events into
//   the library's key[], mouse_x/mouse_y/mouse_b and close-button callback.
//   disable_interrupts() raises a counter under the thread's mutex; the thread
//   then sleeps on a condition variable before its next callbacks until
//   enable_interrupts() brings the counter back to zero. Holding it stops its
//   wake-ups. It must be let go before allegro_exit: the library's shutdown
//   joins the thread, which would otherwise wait for ever.
// - _xwin_handle_input: what that thread runs. Called here instead, under the
//   same lock (XLOCK), only when XPending says events wait; it syncs with the
//   server and hands every event to the port's own handling.
// - _xwin.display, _xwin.window, _xwin.mutex: the library's connection, its
//   drawing window (a child of the top-level one) and the lock of both.
// - _xwin.mouse_warped: after the mouse is placed (install_mouse does so) the
//   port follows the pointer by relative moves until its handler has run 25
//   more times, on the thread's 10 ms ticks; then it puts the X pointer where
//   its own is and follows absolute places again. While it is set the handler
//   is run here every 10 ms as well, events or none, or the game's pointer
//   would lag behind the real one for as long as no events came.
// Xlib's default error handlers call exit(), whose handlers include the
// library's allegro_exit, which waits for the lock that the failing call
// holds: the game would hang. Ours write one line and leave with _exit(1).
#include "platform/window.h"
#include <allegro.h>
#include <xalleg.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

// How often a request that changes nothing but fails once the window is gone
// goes to the server: a window destroyed while no frame is being sent is
// noticed within a quarter of a second.
static const long long CHECK_NANOS = 250000000LL;

static const long long TICK_NANOS = 10000000LL, MAX_TICK_DEBT = 3 * TICK_NANOS;

static int held;
static long long next_check, last_read, tick_debt;

static long long now_nanos() {
   struct timespec now;
   clock_gettime(CLOCK_MONOTONIC, &now);
   return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void write_error(const char *text) {
   size_t left = strlen(text);
   while (left > 0) {
      ssize_t n = write(2, text, left);
      if (n <= 0)
         return;
      text += n;
      left -= (size_t)n;
   }
}

static void display_lost(const char *why) {
   write_error("Display lost: ");
   write_error(why);
   write_error("\n");
   _exit(1);
}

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

void window_watch_display() {
   XSetErrorHandler(on_x_error);
   XSetIOErrorHandler(on_x_io_error);
}

static int x11_window() {
   return system_driver && system_driver->id == SYSTEM_XWINDOWS && _xwin.display;
}

void window_events_start() {
   if (held || !x11_window())
      return;
   static int stop_registered;
   if (!stop_registered && atexit(window_events_stop) == 0)
      stop_registered = 1;
   // Waits until the thread is outside its callbacks; it sleeps from its
   // next tick on. Never called with XLOCK held, which the thread may want.
   _unix_bg_man->disable_interrupts();
   held = 1;
   last_read = now_nanos();
   tick_debt = 0;
   next_check = last_read + CHECK_NANOS;
}

void window_events_read() {
   if (!held)
      return;
   XLOCK();
   long long now = now_nanos();
   if (now >= next_check) {
      XSetWindowAttributes unchanged;
      XChangeWindowAttributes(_xwin.display, _xwin.window, 0, &unchanged);
      next_check = now + CHECK_NANOS;
   }
   // XPending sends what is buffered and reads what has arrived, without
   // waiting for the server.
   int waiting = XPending(_xwin.display);
   // The thread's ticks since the last read: one for each 10 ms.
   int ticks = 0;
   tick_debt = _xwin.mouse_warped ? tick_debt + (now - last_read) : 0;
   if (tick_debt > MAX_TICK_DEBT)
      tick_debt = MAX_TICK_DEBT;
   for (; tick_debt >= TICK_NANOS; tick_debt -= TICK_NANOS)
      ticks++;
   last_read = now;
   XUNLOCK();
   if (waiting > 0 && ticks == 0)
      ticks = 1;
   for (int i = 0; i < ticks; i++)
      _xwin_handle_input();
}

void window_events_stop() {
   if (!held)
      return;
   held = 0;
   _unix_bg_man->enable_interrupts();
}

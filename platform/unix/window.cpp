// window.cpp: the window's events on X11, read on the frame loop's thread.
//
// Library internals used here (Allegro 4.4's X11 port, src/x and src/unix):
// _unix_bg_man, the port's background thread, wakes every millisecond and
// every 10 ms reads the window's events (_xwin_handle_input).
// disable_interrupts() raises a counter under the thread's mutex; the thread
// then sleeps on a condition variable before its next callbacks until
// enable_interrupts() brings the counter back to zero. Holding it stops its
// wake-ups, and the frame loop reads the events instead (event_store.h). It
// must be let go before allegro_exit: the library's shutdown joins the
// thread, which would otherwise wait for ever. _xwin.display and
// _xwin.mutex: the port's connection and the lock (XLOCK) of it.
#include "platform/window.h"
#include "platform/unix/display_lost.h"
#include "platform/unix/event_store.h"
#include "platform/unix/palette_15_bits.h"
#include "platform/unix/pointer_start.h"
#include "platform/unix/x11_window.h"
#include <stdlib.h>

// The port's background thread is stopped, and the frame loop reads.
static int port_thread_stopped;

void window_events_start() {
   if (port_thread_stopped || !has_x11_window())
      return;
   static int stop_registered;
   if (!stop_registered && atexit(window_events_stop) == 0)
      stop_registered = 1;
   // Waits until the thread is outside its callbacks; it sleeps from its
   // next tick on. Never called with XLOCK held, which the thread may want.
   _unix_bg_man->disable_interrupts();
   XLOCK();
   event_store_start();
   pointer_enter_where_it_is();
   palette_fix_15_bits();
   XUNLOCK();
   port_thread_stopped = 1;
   display_lost_checks_start();
}

void window_input_seen() {
   event_store_seen();
}

void window_events_read() {
   if (!port_thread_stopped)
      return;
   XLOCK();
   display_lost_check();
   event_store_hand_over();
   XUNLOCK();
}

void window_events_stop() {
   if (!port_thread_stopped)
      return;
   port_thread_stopped = 0;
   if (_xwin.display) {
      XLOCK();
      event_store_stop();
      XUNLOCK();
   }
   _unix_bg_man->enable_interrupts();
}

// pointer_start.cpp: the X11 port's pointer starts where the player's is
// and follows it by absolute places.
//
// Library internals used here: _xwin.mouse_warped. After the mouse is
// placed (install_mouse does so) the port follows the pointer by relative
// moves, warping the X pointer to the window's centre now and then, until its
// handler has run 25 more times; then it warps the X pointer to where its own
// is. The player's pointer is not the game's to move, and a click made at
// once would act elsewhere: this is switched off as soon as the mode is set,
// and the reads begin the port's pointer where the X pointer is, by an entry
// into the window that the port handles as it handles any other. The entry
// is as old as the answer: older events (the window's own entry where it
// came up under the pointer) go before it, and a move made while the answer
// was on its way after it.
#include "platform/unix/pointer_start.h"
#include "platform/unix/event_store.h"
#include "platform/unix/x11_window.h"
#include <string.h>

void pointer_follow_absolute() {
   if (!has_x11_window())
      return;
   XLOCK();
   _xwin.mouse_warped = 0;
   XUNLOCK();
}

void pointer_enter_where_it_is() {
   _xwin.mouse_warped = 0;
   Window root, child;
   int root_x, root_y, x, y;
   unsigned state;
   unsigned long asked = NextRequest(_xwin.display);
   int got =
       XQueryPointer(_xwin.display, _xwin.window, &root, &child, &root_x, &root_y, &x, &y, &state);
   // What the server sent before its answer came before it: all of it is
   // read and kept now, without a round trip.
   XEventsQueued(_xwin.display, QueuedAfterReading);
   if (!got || x < 0 || y < 0 || x >= _xwin.window_width || y >= _xwin.window_height)
      return;
   XEvent enter;
   memset(&enter, 0, sizeof enter);
   enter.xcrossing.type = EnterNotify;
   enter.xcrossing.display = _xwin.display;
   enter.xcrossing.window = _xwin.window;
   enter.xcrossing.root = root;
   enter.xcrossing.time = CurrentTime;
   enter.xcrossing.x = x;
   enter.xcrossing.y = y;
   enter.xcrossing.x_root = root_x;
   enter.xcrossing.y_root = root_y;
   enter.xcrossing.mode = NotifyNormal;
   enter.xcrossing.detail = NotifyAncestor;
   enter.xcrossing.same_screen = True;
   enter.xcrossing.state = state;
   enter.xany.serial = asked;
   event_store_put(enter);
}

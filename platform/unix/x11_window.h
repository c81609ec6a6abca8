// x11_window.h: whether the library runs its X11 port, with a connection.
#pragma once
#include <allegro.h>
#include <xalleg.h>

// True once allegro_init started the X11 port on an open display: only then
// is there an _xwin.display to talk to.
static inline int has_x11_window() {
   return system_driver && system_driver->id == SYSTEM_XWINDOWS && _xwin.display;
}

// desktop_identity.cpp: the window's class and icon, by which the desktop knows the game.
#include "platform/desktop_identity.h"
#include <X11/Xatom.h>
#include <allegro.h>
#include <stdlib.h>
#include <xalleg.h>
// The window icons drawn by the icon build (tools/icon): as XPM C source, and
// every size as _NET_WM_ICON data.
#include "tolvane_icon.xpm"
#include "tolvane_window_icons.h"

// The X11 port's window icon: XPM data, read when the window is created.
extern "C" void *allegro_icon;

void set_desktop_identity() {
   xwin_set_window_name("tolvane", "tolvane");
   allegro_icon = (void *)tolvane_icon_xpm;
}

void set_window_icons() {
   // The port draws into a child of the window the desktop manages, wm_window.
   if (!system_driver || system_driver->id != SYSTEM_XWINDOWS || !_xwin.display || !_xwin.wm_window)
      return;
   // Xlib takes a property of 32-bit items as longs.
   const size_t count = sizeof tolvane_window_icons / sizeof tolvane_window_icons[0];
   long *items = (long *)malloc(count * sizeof *items);
   if (!items)
      return;
   for (size_t i = 0; i < count; i++)
      items[i] = (long)tolvane_window_icons[i];
   XLOCK();
   Atom icon = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
   XChangeProperty(_xwin.display, _xwin.wm_window, icon, XA_CARDINAL, 32, PropModeReplace,
                   (unsigned char *)items, (int)count);
   XUNLOCK();
   free(items);
}

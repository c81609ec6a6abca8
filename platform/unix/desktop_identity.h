// desktop_identity.h: the window's class, icons and process, by which the desktop knows the game.
#pragma once

// On X11, names the window's class "tolvane" (the desktop entry's
// StartupWMClass), which the X11 port reads when it creates its window
// inside allegro_init, so this comes before it; the port is given no icon.
void set_desktop_identity();

// On X11, once allegro_init has made the window: the icon at every size as
// _NET_WM_ICON, which taskbars and window switchers read, the 48 px one in
// WM_HINTS, and the process (_NET_WM_PID, WM_CLIENT_MACHINE).
void set_window_identity();

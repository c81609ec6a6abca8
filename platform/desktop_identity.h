// desktop_identity.h: the window's class and icon, by which the desktop knows the game.
#pragma once

// On X11, names the window's class "tolvane" (the desktop entry's
// StartupWMClass) and gives it the game's icon. The X11 port reads both when
// it creates its window inside allegro_init, so this comes before it.
void set_desktop_identity();

// On X11, once allegro_init has made the window, gives it the icon at every
// size as _NET_WM_ICON, which taskbars and window switchers read.
void set_window_icons();

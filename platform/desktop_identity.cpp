// desktop_identity.cpp: the window's class and icon, by which the desktop knows the game.
#include "platform/desktop_identity.h"
#include <allegro.h>
#include <xalleg.h>
// The window icon drawn by the icon build (tools/icon), as XPM C source.
#include "tolvane_icon.xpm"

// The X11 port's window icon: XPM data, read when the window is created.
extern "C" void *allegro_icon;

void set_desktop_identity() {
   xwin_set_window_name("tolvane", "tolvane");
   allegro_icon = (void *)tolvane_icon_xpm;
}

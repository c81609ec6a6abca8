// pointer_start.h: where the X11 port's pointer is, and how it follows the player's.
#pragma once

// As soon as the mode is set: the library follows the pointer by absolute
// places, never by relative moves that warp the player's pointer.
void pointer_follow_absolute();

// With the library's lock held, as the game starts reading the window's
// events: the port's pointer begins where the X pointer is, by an entry at
// its place first in Xlib's queue when it lies in the window.
void pointer_enter_where_it_is();

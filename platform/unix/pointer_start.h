// pointer_start.h: where the X11 port's pointer is, and how it follows the player's.
#pragma once

// As soon as the mode is set: the library follows the pointer by absolute
// places, never by relative moves that warp the player's pointer.
void pointer_follow_absolute();

// With the library's lock held, as the game starts reading the window's
// events, after event_store_start: the port's pointer begins where the X
// pointer is, by an entry at its place when it lies in the window, handled
// after the events the server sent before it answered and before the later.
void pointer_enter_where_it_is();

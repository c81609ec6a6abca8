// event_store.h: the X11 window's events kept out of Xlib's queue and handed
// to the library in the cuts the button gate allows.
#pragma once
#include <X11/Xlib.h>

// With the library's lock held, as the game starts reading the window's
// events: the events already in Xlib's queue, and every event Xlib takes
// from the server from now on, are kept here.
void event_store_start();
// With the library's lock held: an event the game made, whose serial is that
// of a request the server has answered, once every event sent before the
// answer is read: it goes after the kept events the server sent before it
// answered and before those sent after; to the front of Xlib's queue while
// the store is off or full.
void event_store_put(const XEvent &event);
// The game has looked at the input (mouse_b) since the last hand-over.
void event_store_seen();
// With the library's lock held: reads what the server sent and has the
// library handle, in batches of its size, the kept events the game may see
// before its next look; the rest wait.
void event_store_hand_over();
// With the library's lock held: what is kept goes back to Xlib, in order,
// and events are queued there as before.
void event_store_stop();

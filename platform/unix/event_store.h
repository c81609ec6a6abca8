// event_store.h: the X11 window's events kept out of Xlib's queue and handed
// to the library in the cuts the button gate allows.
#pragma once

// With the library's lock held, as the game starts reading the window's
// events: every event Xlib takes from the server from now on is kept here.
void event_store_start();
// The game has looked at the input (mouse_b) since the last hand-over.
void event_store_seen();
// With the library's lock held: reads what the server sent and has the
// library handle, in batches of its size, the kept events the game may see
// before its next look; the rest wait.
void event_store_hand_over();
// With the library's lock held: what is kept goes back to Xlib, in order,
// and events are queued there as before.
void event_store_stop();

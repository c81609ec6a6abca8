// window.h: the game window's events, read in the frame loop, and the end of
// the game when its display goes away.
#pragma once

// Before the library starts: should the display be lost (the connection
// breaks, or another program destroys the window), the game ends at once
// with status 1 and one line on standard error, whatever it is doing.
void window_watch_display();

// Before the window's mode is set: whether the X server sees the memory the
// game shares with it. In an IPC namespace of its own (containers,
// sandboxes) it refuses the segment, or takes another of the same number,
// and the library would draw into memory nobody shows. True where nothing
// is shared at all, as on a display that is not local.
int window_shared_memory_works();
// Once the mode is set: the library's shared segment is removed once the
// game and the server let go of it, even when the game is killed.
void window_shared_memory_release();

// As soon as the mode is set: the library follows the pointer by absolute
// places, never by relative moves that warp the player's pointer.
void window_pointer_absolute();

// Once the window is open: from now on the window's events are read only by
// window_events_read, on the thread of the frame loop.
void window_events_start();
// Reads the events waiting for the window (input, close button, redraws) and
// sends what was drawn to the display. Once per frame, and after a present.
void window_events_read();
// Between frames: while the window is behind another (Windows), waits until
// it comes to the front or is asked to close, at most a quarter of a second;
// elsewhere returns at once.
void window_rest_behind();
// The game has looked at the input (mouse_b) since the last read. Until
// then no read hands the library a button change that would undo one it
// handled since the game's last look: the undoing event waits.
void window_input_seen();
// Before the library shuts down; safe to call more than once. Also runs at
// exit, ahead of the library's own shutdown.
void window_events_stop();

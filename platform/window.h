// window.h: the game window's input, read on the frame loop's thread.
#pragma once

// Once the window is open: from now on the window's events are read only by
// window_events_read, on the thread of the frame loop.
void window_events_start();
// The game has looked at the input (mouse_b) since the last read. Until
// then no read hands the library a button change that would undo one it
// handled since the game's last look: the undoing event waits.
void window_input_seen();
// Reads the events waiting for the window (input, close button, redraws) and
// sends what was drawn to the display. Once per frame, and after a present.
void window_events_read();
// Before the library shuts down; safe to call more than once. Also runs at
// exit, ahead of the library's own shutdown.
void window_events_stop();

// window.h: the game window's events, read in the frame loop, and the end of
// the game when its display goes away.
#pragma once

// Before the library starts: should the display be lost (the connection
// breaks, or another program destroys the window), the game ends at once
// with status 1 and one line on standard error, whatever it is doing.
void window_watch_display();

// Once the window is open: from now on the window's events are read only by
// window_events_read, on the thread of the frame loop.
void window_events_start();
// Reads the events waiting for the window (input, close button, redraws) and
// sends what was drawn to the display. Once per frame, and after a present.
void window_events_read();
// Before the library shuts down; safe to call more than once. Also runs at
// exit, ahead of the library's own shutdown.
void window_events_stop();

// display_lost.h: the end of the game when its X display goes away.
#pragma once

// Before the library starts: should the display be lost (the connection
// breaks, or another program destroys the window), the game ends at once
// with status 1 and one line on standard error, whatever it is doing.
void display_lost_watch();

// Once the window's events are read on the frame loop's thread: from now on
// display_lost_check looks whether the window is still there.
void display_lost_checks_start();
// With the library's lock held, at each read of the window's events: now
// and then a request that fails once the window is gone, so that a window
// destroyed while no frame is being sent is noticed.
void display_lost_check();

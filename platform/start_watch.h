// start_watch.h: a start-up that the display never lets finish ends the game.
#pragma once

// How long the library's start and the window may take: far above the few
// seconds a display 50 ms away each way takes, or a start under valgrind.
enum { START_WATCH_SECONDS = 60 };

// From now on, unless start_watch_end comes within START_WATCH_SECONDS, one
// line "tolvane: WHY" goes to standard error and the process ends at once
// with status 1. Where the watch cannot start, the start goes unwatched.
void start_watch_begin(const char *why);

// The start is over (or waits on the player now): the watch ends. Harmless
// when it never began or has ended already.
void start_watch_end();

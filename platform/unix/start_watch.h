// start_watch.h: a display that never lets the game go on ends it.
#pragma once

// How long the game waits on a display that does not answer: far above the
// few seconds a start through a display 50 ms away each way takes, or a
// start under valgrind.
enum { START_WATCH_SECONDS = 60 };

// From now on, when no frame is paced for START_WATCH_SECONDS (seconds the
// process runs: a stopped game is not stalled), one line goes to standard
// error and the process ends at once with status 1: "tolvane: WHY" before
// the first frame, a line saying the display stopped answering after it.
// Where the watch cannot start, the game goes unwatched.
void start_watch_begin(const char *why);

// A frame was paced: the game goes on.
void start_watch_beat();

// The game waits on the player now (a start-up message): the watch ends.
// Harmless when it never began or has ended already.
void start_watch_end();

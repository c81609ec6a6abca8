// quit_signals.h: the desktop asking the game to end, seen as a flag the frame loop reads.
#pragma once

// From now on a request to end the program (on POSIX systems SIGTERM,
// SIGINT, SIGHUP and SIGQUIT) only sets the flag, and a closed pipe on
// standard output no longer ends it. Called again after the library has
// started, since it puts handlers of its own in their place; requests held
// back by hold_quit_requests arrive now.
void catch_quit_requests();

// Before anything else, and before any thread starts: the same handlers,
// but requests wait until catch_quit_requests, in this thread and in every
// thread started meanwhile, which keep them held back for good.
void hold_quit_requests();

// Non-zero once the program was asked to end; nothing resets it.
int quit_requested();

// quit_signals.h: the desktop asking the game to end, seen as a flag the frame loop reads.
#pragma once

// From now on a request to end the program (on POSIX systems SIGTERM, SIGINT
// and SIGHUP) only sets the flag, and a closed pipe on standard output no
// longer ends it. Called before the library starts and again after, since
// the library puts handlers of its own in their place.
void catch_quit_requests();

// Non-zero once the program was asked to end; nothing resets it.
int quit_requested();

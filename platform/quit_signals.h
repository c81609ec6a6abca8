// quit_signals.h: the desktop asking the game to end, seen as a flag the frame loop reads;
// the other signals the game meets.
#pragma once

// From now on a request to end the program (on POSIX systems SIGTERM,
// SIGINT, SIGHUP and SIGQUIT) only sets the flag, one that was ignored when
// the program started stays ignored, and a write to a closed pipe or past
// the file size limit fails instead of ending it. Called again after the
// library has started, since it puts handlers of its own in their place:
// the crash signals get back what they had at the first call of either
// function (the default action), and requests held back by
// hold_quit_requests arrive now.
void catch_quit_requests();

// On the first line of main, before any thread starts: the same handlers,
// but requests wait until catch_quit_requests, in this thread and in every
// thread started meanwhile, which keep them held back for good.
void hold_quit_requests();

// Non-zero once the program was asked to end; nothing resets it.
int quit_requested();

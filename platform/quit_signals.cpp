// quit_signals.cpp: SIGTERM, SIGINT and SIGHUP set a flag; SIGPIPE is caught and does nothing.
//
// The library's own handlers shut it down from inside the signal and raise
// the signal again, which kills the game by that signal, or by SIGABRT when
// it lands in the middle of a blit. Here the handler only sets the flag; the
// frame loop sees it in its quit test and ends the way Esc does.
#include "platform/quit_signals.h"
#include <signal.h>
#include <string.h>

static volatile sig_atomic_t quit_flag = 0;

static void on_quit_signal(int) {
   quit_flag = 1;
}

// A handler rather than SIG_IGN, so that the programs the library starts (the
// message window) get the default action again.
static void on_broken_pipe(int) {}

static void catch_signal(int number, void (*handler)(int)) {
   struct sigaction action;
   memset(&action, 0, sizeof action);
   action.sa_handler = handler;
   sigemptyset(&action.sa_mask);
   action.sa_flags = SA_RESTART;
   sigaction(number, &action, NULL);
}

void catch_quit_requests() {
   catch_signal(SIGTERM, on_quit_signal);
   catch_signal(SIGINT, on_quit_signal);
   catch_signal(SIGHUP, on_quit_signal);
   catch_signal(SIGPIPE, on_broken_pipe);
}

int quit_requested() {
   return quit_flag != 0;
}

// quit_signals.cpp: SIGTERM, SIGINT, SIGHUP and SIGQUIT set a flag; SIGPIPE is caught and does
// nothing.
//
// The library's own handlers shut it down from inside the signal and raise
// the signal again, which kills the game by that signal, or by SIGABRT when
// it lands in the middle of a blit or of the library's start-up. Here the
// handler only sets the flag; the frame loop sees it in its quit test and
// ends the way Esc does. Until the library has started, the signals are
// held back: they wait, pending, until the game's handlers are back.
#include "platform/quit_signals.h"
#include <pthread.h>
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

static const int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

static void quit_signal_set(sigset_t *set) {
   sigemptyset(set);
   for (int number : QUIT_SIGNALS)
      sigaddset(set, number);
}

static void put_handlers() {
   for (int number : QUIT_SIGNALS)
      catch_signal(number, on_quit_signal);
   catch_signal(SIGPIPE, on_broken_pipe);
}

void hold_quit_requests() {
   sigset_t set;
   quit_signal_set(&set);
   pthread_sigmask(SIG_BLOCK, &set, NULL);
   put_handlers();
}

void catch_quit_requests() {
   put_handlers();
   sigset_t set;
   quit_signal_set(&set);
   pthread_sigmask(SIG_UNBLOCK, &set, NULL);
}

int quit_requested() {
   return quit_flag != 0;
}

// quit_signals.cpp: the game's signals. SIGTERM, SIGINT, SIGHUP and SIGQUIT
// set a flag, unless they came ignored; SIGPIPE and SIGXFSZ are caught and
// do nothing; a crash ends the game by its default action.
//
// The library's own handlers shut it down from inside the signal and raise
// the signal again, which kills the game by that signal, or by SIGABRT when
// it lands in the middle of a blit or of the library's start-up. Here the
// handler only sets the flag; the frame loop sees it in its quit test and
// ends the way Esc does. From the first line of main until the library has
// started, the signals are held back: they wait, pending, until the game's
// handlers are back. A quit signal ignored when the game started (nohup, a
// shell's background job) stays ignored.
//
// The library also catches SIGSEGV, SIGILL, SIGFPE and SIGABRT and runs its
// shutdown inside the handler, which waits for ever when the crash came with
// the allocator's lock held: once it has started, those go back to what
// they were before it.
#include "platform/quit_signals.h"
#include <pthread.h>
#include <signal.h>
#include <string.h>

static volatile sig_atomic_t quit_flag = 0;

static void on_quit_signal(int) {
   quit_flag = 1;
}

// Handlers rather than SIG_IGN, so that the programs the library starts (the
// message window) get the default action again. A write to a closed pipe, or
// past the file size limit (RLIMIT_FSIZE), then fails instead of ending the
// game: the line on standard error and the message's fallback to standard
// output may meet either.
static void on_failed_write(int) {}

static void set_handler(int number, void (*handler)(int)) {
   struct sigaction action;
   memset(&action, 0, sizeof action);
   action.sa_handler = handler;
   sigemptyset(&action.sa_mask);
   action.sa_flags = SA_RESTART;
   sigaction(number, &action, NULL);
}

static const int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
enum { QUIT_SIGNAL_COUNT = sizeof QUIT_SIGNALS / sizeof QUIT_SIGNALS[0] };
static const int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
enum { CRASH_SIGNAL_COUNT = sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0] };

// As the game found them, at the first hold_quit_requests.
static int found;
static int came_ignored[QUIT_SIGNAL_COUNT];
static struct sigaction crash_found[CRASH_SIGNAL_COUNT];

static void find_dispositions() {
   if (found)
      return;
   found = 1;
   for (int i = 0; i < QUIT_SIGNAL_COUNT; i++) {
      struct sigaction was;
      came_ignored[i] = sigaction(QUIT_SIGNALS[i], NULL, &was) == 0 && was.sa_handler == SIG_IGN;
   }
   for (int i = 0; i < CRASH_SIGNAL_COUNT; i++)
      sigaction(CRASH_SIGNALS[i], NULL, &crash_found[i]);
}

static void quit_signal_set(sigset_t *set) {
   sigemptyset(set);
   for (int number : QUIT_SIGNALS)
      sigaddset(set, number);
}

static void put_handlers() {
   for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
      set_handler(QUIT_SIGNALS[i], came_ignored[i] ? SIG_IGN : on_quit_signal);
   set_handler(SIGPIPE, on_failed_write);
   set_handler(SIGXFSZ, on_failed_write);
}

void hold_quit_requests() {
   sigset_t set;
   quit_signal_set(&set);
   pthread_sigmask(SIG_BLOCK, &set, NULL);
   find_dispositions();
   put_handlers();
}

void catch_quit_requests() {
   find_dispositions();
   put_handlers();
   for (int i = 0; i < CRASH_SIGNAL_COUNT; i++)
      sigaction(CRASH_SIGNALS[i], &crash_found[i], NULL);
   sigset_t set;
   quit_signal_set(&set);
   pthread_sigmask(SIG_UNBLOCK, &set, NULL);
}

int quit_requested() {
   return quit_flag != 0;
}

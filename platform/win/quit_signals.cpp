// quit_signals.cpp (Windows): Ctrl-C and Ctrl-Break in a console set the flag the frame loop reads.
#include "platform/quit_signals.h"
#include <signal.h>

static volatile sig_atomic_t quit_flag = 0;

// The C runtime puts the default action back before it calls a handler.
static void on_quit_signal(int number) {
   quit_flag = 1;
   signal(number, on_quit_signal);
}

void catch_quit_requests() {
   signal(SIGINT, on_quit_signal);
   signal(SIGTERM, on_quit_signal);
   signal(SIGBREAK, on_quit_signal);
}

// The console's handler runs on a thread of its own, and the library starts
// none that could take its place.
void hold_quit_requests() {
   catch_quit_requests();
}

int quit_requested() {
   return quit_flag != 0;
}

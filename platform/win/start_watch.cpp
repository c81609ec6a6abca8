// start_watch.cpp (Windows): the library's start there talks to no display
// server that could leave it waiting, so nothing is watched.
#include "platform/unix/start_watch.h"

void start_watch_begin(const char *) {}

void start_watch_beat() {}

void start_watch_end() {}

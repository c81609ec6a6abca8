// start_watch.cpp: a thread that ends the game when its start never finishes.
//
// When a reply's buffer cannot be allocated, xcb marks the connection broken
// and still waits in poll for the reply it dropped: inside XOpenDisplay no
// error handler can run, and the game would wait for ever. The thread waits
// on a condition with a deadline and leaves with _exit(1) when it passes,
// as the lost display does, since the library's exit handler would wait on
// the locks the stuck call holds.
#include "platform/start_watch.h"
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t finished;
static int over, watching;
static pthread_t watcher;
static struct timespec deadline;
static char line[512];

static void *watch(void *) {
   pthread_mutex_lock(&lock);
   int result = 0;
   while (!over && result != ETIMEDOUT)
      result = pthread_cond_timedwait(&finished, &lock, &deadline);
   int stalled = !over;
   pthread_mutex_unlock(&lock);
   if (!stalled)
      return NULL;
   const char *left = line;
   size_t count = strlen(line);
   while (count > 0) {
      ssize_t n = write(2, left, count);
      if (n <= 0)
         break;
      left += n;
      count -= (size_t)n;
   }
   _exit(1);
}

void start_watch_begin(const char *why) {
   snprintf(line, sizeof line, "tolvane: %s\n", why);
   pthread_condattr_t clock;
   pthread_condattr_init(&clock);
   pthread_condattr_setclock(&clock, CLOCK_MONOTONIC);
   pthread_cond_init(&finished, &clock);
   pthread_condattr_destroy(&clock);
   clock_gettime(CLOCK_MONOTONIC, &deadline);
   deadline.tv_sec += START_WATCH_SECONDS;
   // A small stack, as the address space may be tight; and no signal for
   // it, ever: the quit signals stay the starting thread's to hold.
   pthread_attr_t attributes;
   pthread_attr_init(&attributes);
   pthread_attr_setstacksize(&attributes, (size_t)64 * 1024);
   sigset_t all, old;
   sigfillset(&all);
   pthread_sigmask(SIG_SETMASK, &all, &old);
   watching = pthread_create(&watcher, &attributes, watch, NULL) == 0;
   pthread_sigmask(SIG_SETMASK, &old, NULL);
   pthread_attr_destroy(&attributes);
}

void start_watch_end() {
   if (!watching)
      return;
   pthread_mutex_lock(&lock);
   over = 1;
   pthread_cond_signal(&finished);
   pthread_mutex_unlock(&lock);
   pthread_join(watcher, NULL);
   watching = 0;
}

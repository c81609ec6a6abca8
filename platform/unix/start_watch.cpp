// start_watch.cpp: a thread that ends the game when the display never lets
// it go on.
//
// When a reply's buffer cannot be allocated, xcb marks the connection broken
// and still waits in poll for the reply it dropped: no error handler runs,
// inside XOpenDisplay or in a frame's round trip, and the game would wait
// for ever; so would it on a display that stops answering. The thread wakes
// once a second and counts the wakes in which no frame was paced; at
// START_WATCH_SECONDS of them it leaves with _exit(1), as the lost display
// does, since the library's exit handler would wait on the locks the stuck
// call holds. Counting its own wakes, it counts no time the process spent
// stopped (SIGSTOP, a debugger).
#include "platform/unix/start_watch.h"
#include "platform/unix/error_write.h"
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t finished;
static int over, watching;
static pthread_t watcher;
static unsigned long beats; // frames paced, read and written atomically
static char line[512], stalled_line[128];

static void *watch(void *) {
   pthread_mutex_lock(&lock);
   unsigned long seen = 0;
   int still = 0;
   while (!over && still < START_WATCH_SECONDS) {
      struct timespec wake;
      clock_gettime(CLOCK_MONOTONIC, &wake);
      wake.tv_sec += 1;
      if (pthread_cond_timedwait(&finished, &lock, &wake) != ETIMEDOUT)
         continue;
      unsigned long now = __atomic_load_n(&beats, __ATOMIC_RELAXED);
      still = now == seen ? still + 1 : 0;
      seen = now;
   }
   int stalled = !over;
   pthread_mutex_unlock(&lock);
   if (!stalled)
      return NULL;
   error_write(seen ? stalled_line : line);
   _exit(1);
}

void start_watch_begin(const char *why) {
   snprintf(line, sizeof line, "tolvane: %s\n", why);
   snprintf(stalled_line, sizeof stalled_line, "tolvane: the display did not answer for %d s\n",
            START_WATCH_SECONDS);
   pthread_condattr_t clock;
   pthread_condattr_init(&clock);
   pthread_condattr_setclock(&clock, CLOCK_MONOTONIC);
   pthread_cond_init(&finished, &clock);
   pthread_condattr_destroy(&clock);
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

void start_watch_beat() {
   __atomic_add_fetch(&beats, 1, __ATOMIC_RELAXED);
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

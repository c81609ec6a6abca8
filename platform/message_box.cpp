// message_box.cpp: the library's message box, gone with the game.
//
// On X11 the library shows the message with the xmessage program and waits
// until its window is closed. When the game is asked to end meanwhile, a
// watcher closes that window, so that the message goes with the game.
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include <allegro.h>
#include <atomic>
#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

// The parent of process pid from /proc/pid/stat, or -1.
static pid_t parent_of(const char *pid) {
   char path[64], text[512];
   snprintf(path, sizeof path, "/proc/%s/stat", pid);
   FILE *f = fopen(path, "r");
   if (!f)
      return -1;
   size_t n = fread(text, 1, sizeof text - 1, f);
   fclose(f);
   text[n] = 0;
   // "pid (name) state ppid ...": the name may hold anything, even ") ".
   const char *end = strrchr(text, ')');
   if (!end || end[1] != ' ' || !end[2] || end[3] != ' ')
      return -1;
   char *after;
   long ppid = strtol(end + 4, &after, 10);
   return after == end + 4 ? -1 : (pid_t)ppid;
}

// Ends every process the game started: while a message shows, that is the
// message program alone.
static void kill_children() {
   DIR *proc = opendir("/proc");
   if (!proc)
      return;
   pid_t self = getpid();
   while (const struct dirent *entry = readdir(proc)) {
      char *after;
      long pid = strtol(entry->d_name, &after, 10);
      if (pid > 0 && *after == 0 && parent_of(entry->d_name) == self)
         kill((pid_t)pid, SIGKILL);
   }
   closedir(proc);
}

// pthread_create fixes the parameter's type.
// cppcheck-suppress constParameterCallback
static void *watch_for_quit(void *shown_flag) {
   const std::atomic<int> *shown = (const std::atomic<int> *)shown_flag;
   const struct timespec pause = {0, 10L * 1000 * 1000};
   while (!shown->load()) {
      if (quit_requested())
         kill_children();
      nanosleep(&pause, NULL);
   }
   return NULL;
}

// The watcher needs little stack: a small one leaves it room to start under
// a tight limit on the address space.
enum { WATCHER_STACK = 256 << 10 };

void show_message_box(const char *message) {
   std::atomic<int> shown{0};
   pthread_attr_t attributes;
   pthread_t watcher;
   int started = pthread_attr_init(&attributes) == 0;
   if (started) {
      pthread_attr_setstacksize(&attributes, WATCHER_STACK);
      started = pthread_create(&watcher, &attributes, watch_for_quit, &shown) == 0;
      pthread_attr_destroy(&attributes);
   }
   if (!started) {
      // No thread to be had (limits on memory or processes): the text alone.
      printf("%s\n", message);
      fflush(stdout);
      return;
   }
   allegro_message("%s", message);
   shown.store(1);
   pthread_join(watcher, NULL);
}

// message_box.cpp: the library's message box, gone with the game.
//
// On X11 the library shows the message with the xmessage program and waits
// until its window is closed. When the game is asked to end meanwhile, a
// watcher ends that program, so that the message goes with the game.
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include "platform/unix/start_watch.h"
#include <allegro.h>
#include <atomic>
#include <new>
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// The library starts the message program with fork and keeps its pid to
// itself. The child, before it runs the program, leaves its pid in a page
// shared with the game (pthread_atfork's child handler; only the library
// forks while a message shows).
static std::atomic<pid_t> *child_pid;

static void note_child() {
   if (child_pid)
      child_pid->store(getpid());
}

// The page for the child's pid, made once; NULL when it cannot be had.
static std::atomic<pid_t> *shared_pid() {
   static int tried;
   if (!tried) {
      tried = 1;
      void *page = mmap(NULL, sizeof(std::atomic<pid_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
      // mmap's failure is the address -1.
      if ((intptr_t)page != -1 && pthread_atfork(NULL, NULL, note_child) == 0)
         child_pid = new (page) std::atomic<pid_t>(0);
   }
   return child_pid;
}

// Ends the message program, only while it is still this process's child,
// not yet reaped by the library: its pid belongs to no one else then (bar
// the instant between the look and the kill).
static void kill_child(const std::atomic<pid_t> *pid) {
   pid_t child = pid ? pid->load() : 0;
   siginfo_t info;
   memset(&info, 0, sizeof info);
   if (child > 0 && waitid(P_PID, (id_t)child, &info, WEXITED | WNOHANG | WNOWAIT) == 0)
      kill(child, SIGKILL);
}

// pthread_create fixes the parameter's type.
// cppcheck-suppress constParameterCallback
static void *watch_for_quit(void *shown_flag) {
   const std::atomic<int> *shown = (const std::atomic<int> *)shown_flag;
   const struct timespec pause = {0, 10L * 1000 * 1000};
   while (!shown->load()) {
      if (quit_requested())
         kill_child(child_pid);
      nanosleep(&pause, NULL);
   }
   return NULL;
}

// The watcher needs little stack: a small one leaves it room to start under
// a tight limit on the address space.
enum { WATCHER_STACK = 256 << 10 };

void show_message_box(const char *message) {
   // The message waits on the player, not on the display.
   start_watch_end();
   std::atomic<pid_t> *pid = shared_pid();
   if (pid)
      pid->store(0);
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

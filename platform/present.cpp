// present.cpp: puts a finished frame on the screen in one blit.
#include "platform/present.h"
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#ifdef TOLVANE_FRAME_LOG
// Benchmark builds only: the monotonic time of every present, one line of
// nanoseconds each, into the file named at build time.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

static void log_present() {
   static int fd = -2;
   if (fd == -2)
      fd = open(TOLVANE_FRAME_LOG, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
   if (fd < 0)
      return;
   struct timespec now;
   clock_gettime(CLOCK_MONOTONIC, &now);
   char line[32];
   int n =
       snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
   if (write(fd, line, (size_t)n) != n) {
      close(fd);
      fd = -1;
   }
}
#endif

// On X11 the library sends what was drawn to the X server only when its
// background thread next wakes, every 10 ms, so frames would reach the screen
// 10 and 20 ms apart by turns. Its input handler, which that thread runs,
// flushes the connection at once; nothing happens without an X display.
static void send_to_display() {
#ifdef ALLEGRO_WITH_XWINDOWS
   _xwin_handle_input();
#endif
}

void present_frame(BITMAP *buffer, FRAME_CLOCK *clock) {
   // The frame's wait, where the library's vsync() would be.
   frame_clock_wait(clock);
   show_mouse(buffer);
   blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   show_mouse(NULL);
   send_to_display();
#ifdef TOLVANE_FRAME_LOG
   log_present();
#endif
}

/* screen_updates.c: when the X server's copy of a window changes. Prints the
 * number of updates seen over the given seconds, the 99th percentile and the
 * largest interval between them in ms: the pace a player sees, which can
 * differ from the pace at which the game presents. An update is one present:
 * the damage events of its rectangles count once. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include "x_window.h"

enum { MAX_UPDATES = 100000 };

/* A present that sends several rectangles gives a damage event for each one
 * that lands after the last was taken off, so events closer together than
 * this belong to one update. One present's rectangles reach the server
 * within a millisecond or so and presents are 16.7 ms apart: 4 ms leaves a
 * slow blit room and is a quarter of a frame, so two presents part unless
 * the second came almost at once after a late first. */
static const double UPDATE_GAP = 0.004;

static double seconds_now(void) {
   struct timespec t;
   clock_gettime(CLOCK_MONOTONIC, &t);
   return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char **argv) {
   if (argc != 3) {
      fprintf(stderr, "usage: screen_updates WINDOW SECONDS\n");
      return 2;
   }
   Window window;
   Display *display = open_drawing_window(argv[1], &window);
   if (!display)
      return 1;
   double seconds = atof(argv[2]);

   int event_base, error_base;
   if (!XDamageQueryExtension(display, &event_base, &error_base))
      return 1;
   Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);

   static double intervals[MAX_UPDATES];
   int updates = 0, count = 0;
   double start = seconds_now(), last_update = 0, last_event = 0;
   while (seconds_now() - start < seconds) {
      if (!XPending(display)) {
         struct timespec pause = {0, 200000};
         nanosleep(&pause, NULL);
         continue;
      }
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != event_base + XDamageNotify)
         continue;
      XDamageSubtract(display, damage, None, None);
      double t = seconds_now();
      int same_update = last_event > 0 && t - last_event < UPDATE_GAP;
      last_event = t;
      if (same_update)
         continue;
      if (last_update > 0 && count < MAX_UPDATES)
         intervals[count++] = (t - last_update) * 1000.0;
      last_update = t;
      updates++;
   }
   if (count == 0)
      return 1;
   qsort(intervals, (size_t)count, sizeof intervals[0], compare_doubles);
   printf("%d %.2f %.2f\n", updates, intervals[(int)(0.99 * (count - 1))], intervals[count - 1]);
   return 0;
}

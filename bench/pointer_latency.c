/* pointer_latency.c: how long a pointer move takes to show in a window. Moves
 * the pointer with XTest between two places on bare table, by turns, at random
 * moments, and times each move until the window's pixels at the new place
 * change (XDamage tells when to look). Prints the moves timed, the median and
 * the 90th percentile in ms. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include "x_window.h"

enum { MAX_MOVES = 10000, BOX_W = 24, BOX_H = 32 };

static double ms_now(void) {
   struct timespec t;
   clock_gettime(CLOCK_MONOTONIC, &t);
   return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void sleep_ms(double ms) {
   struct timespec t = {(time_t)(ms / 1e3), (long)((ms - (time_t)(ms / 1e3) * 1e3) * 1e6)};
   nanosleep(&t, NULL);
}

/* The pixels of the box whose top left corner lies 2 px above and left of (x, y). */
static XImage *box_at(Display *d, Window w, int x, int y) {
   return XGetImage(d, w, x - 2, y - 2, BOX_W, BOX_H, AllPlanes, ZPixmap);
}

static int same(XImage *a, XImage *b) {
   for (int y = 0; y < BOX_H; y++)
      for (int x = 0; x < BOX_W; x++)
         if (XGetPixel(a, x, y) != XGetPixel(b, x, y))
            return 0;
   return 1;
}

/* Damage events waiting or arriving within the time left; 0 when none came. */
static int damage_within(Display *d, int damage_event, Damage damage, double ms) {
   int seen = 0;
   double end = ms_now() + ms;
   while (!seen) {
      while (XPending(d)) {
         XEvent e;
         XNextEvent(d, &e);
         if (e.type == damage_event + XDamageNotify)
            seen = 1;
      }
      if (seen)
         break;
      double left = end - ms_now();
      if (left <= 0)
         return 0;
      struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, (int)left + 1);
   }
   XDamageSubtract(d, damage, None, None);
   return 1;
}

int main(int argc, char **argv) {
   if (argc != 7) {
      fprintf(stderr, "usage: pointer_latency WINDOW MOVES X1 Y1 X2 Y2\n");
      return 2;
   }
   Window window;
   Display *d = open_drawing_window(argv[1], &window);
   if (!d)
      return 1;
   int moves = atoi(argv[2]);
   int px[2] = {atoi(argv[3]), atoi(argv[5])}, py[2] = {atoi(argv[4]), atoi(argv[6])};
   if (moves > MAX_MOVES)
      moves = MAX_MOVES;

   Window root = DefaultRootWindow(d), child;
   int event_base, error_base, ox, oy;
   if (!XDamageQueryExtension(d, &event_base, &error_base) ||
       !XTestQueryExtension(d, &ox, &oy, &ox, &oy))
      return 1;
   XTranslateCoordinates(d, window, root, 0, 0, &ox, &oy, &child);
   Damage damage = XDamageCreate(d, window, XDamageReportNonEmpty);

   static double times[MAX_MOVES];
   int timed = 0;
   srand(7);
   XTestFakeMotionEvent(d, -1, ox + px[1], oy + py[1], 0);
   XSync(d, False);
   sleep_ms(200);
   for (int i = 0; i < moves; i++) {
      int to = i % 2;
      /* A random moment within a frame or two, the window at rest. */
      sleep_ms(60 + rand() % 40);
      damage_within(d, event_base, damage, 0);
      XImage *before = box_at(d, window, px[to], py[to]);
      if (!before)
         return 1;
      double start = ms_now();
      XTestFakeMotionEvent(d, -1, ox + px[to], oy + py[to], 0);
      XFlush(d);
      while (ms_now() - start < 500) {
         if (!damage_within(d, event_base, damage, 500 - (ms_now() - start)))
            break;
         XImage *now = box_at(d, window, px[to], py[to]);
         int moved = now && !same(before, now);
         if (now)
            XDestroyImage(now);
         if (moved) {
            times[timed++] = ms_now() - start;
            break;
         }
      }
      XDestroyImage(before);
   }
   if (timed == 0)
      return 1;
   qsort(times, (size_t)timed, sizeof times[0], compare_doubles);
   printf("%d %.2f %.2f\n", timed, times[timed / 2], times[(int)(0.9 * (timed - 1))]);
   return 0;
}

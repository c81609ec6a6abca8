// xtest_burst.cpp: sends input through XTest as fast as the server takes it,
// as a flooding device or a stopped game's backlog would bring it.
//
// xtest_burst DISPLAY COMMAND... where each command is one of
//   moves N X Y   N pointer motions alternating between (X+1, Y) and (X, Y),
//                 ending at (X, Y)
//   click X Y     a motion to (X, Y), the left button pressed and let go
//   button B X Y  the same with button B (1 left, 2 middle, 3 right)
//   wait US       everything sent so far flushed, then US microseconds' pause
//   key NAME      the key with that keysym name pressed and let go
//   pace US       from now on, US microseconds between motions (0: none)
//   sync          waits until the server has handled everything sent so far
// Everything is sent, and handled by the server, before the program ends.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void pause_us(long us) {
   struct timespec t = {us / 1000000, us % 1000000 * 1000};
   while (nanosleep(&t, &t) != 0) {
   }
}

static int number(const char *text) {
   char *end;
   long n = strtol(text, &end, 10);
   if (*end || n < 0 || n > 100000000) {
      fprintf(stderr, "xtest_burst: not a number: %s\n", text);
      exit(2);
   }
   return (int)n;
}

static void click(Display *display, unsigned button, int x, int y) {
   XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
   XTestFakeButtonEvent(display, button, True, CurrentTime);
   XTestFakeButtonEvent(display, button, False, CurrentTime);
}

int main(int argc, char **argv) {
   if (argc < 2) {
      fprintf(stderr, "usage: xtest_burst DISPLAY COMMAND...\n");
      return 2;
   }
   Display *display = XOpenDisplay(argv[1]);
   int event_base, error_base, major, minor;
   if (!display || !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
      fprintf(stderr, "xtest_burst: no display %s with XTest\n", argv[1]);
      return 1;
   }
   long pace = 0;
   for (int i = 2; i < argc;) {
      const char *command = argv[i];
      int left = argc - i - 1;
      if (!strcmp(command, "moves") && left >= 3) {
         int n = number(argv[i + 1]), x = number(argv[i + 2]), y = number(argv[i + 3]);
         for (int k = n; k > 0; k--) {
            XTestFakeMotionEvent(display, -1, k % 2 ? x : x + 1, y, CurrentTime);
            if (pace) {
               XFlush(display);
               pause_us(pace);
            }
         }
         i += 4;
      } else if (!strcmp(command, "click") && left >= 2) {
         click(display, 1, number(argv[i + 1]), number(argv[i + 2]));
         i += 3;
      } else if (!strcmp(command, "button") && left >= 3) {
         click(display, (unsigned)number(argv[i + 1]), number(argv[i + 2]), number(argv[i + 3]));
         i += 4;
      } else if (!strcmp(command, "wait") && left >= 1) {
         XFlush(display);
         pause_us(number(argv[i + 1]));
         i += 2;
      } else if (!strcmp(command, "key") && left >= 1) {
         KeySym sym = XStringToKeysym(argv[i + 1]);
         KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
         if (!code) {
            fprintf(stderr, "xtest_burst: no key %s\n", argv[i + 1]);
            return 2;
         }
         XTestFakeKeyEvent(display, code, True, CurrentTime);
         XTestFakeKeyEvent(display, code, False, CurrentTime);
         i += 2;
      } else if (!strcmp(command, "pace") && left >= 1) {
         pace = number(argv[i + 1]);
         i += 2;
      } else if (!strcmp(command, "sync")) {
         XSync(display, False);
         i += 1;
      } else {
         fprintf(stderr, "xtest_burst: bad command %s\n", command);
         return 2;
      }
   }
   XSync(display, False);
   XCloseDisplay(display);
   return 0;
}

/* x_window.c: the X benchmarks' shared pieces. */
#include "x_window.h"
#include <stdlib.h>

Display *open_drawing_window(const char *top_id, Window *window) {
   Display *display = XOpenDisplay(NULL);
   if (!display)
      return NULL;
   /* Base 0 lets the id be decimal or hex with a leading 0x. */
   Window top = (Window)strtoul(top_id, NULL, 0);
   Window root, parent, *children = NULL;
   unsigned n = 0;
   *window = top;
   if (XQueryTree(display, top, &root, &parent, &children, &n) && n > 0)
      *window = children[0];
   if (children)
      XFree(children);
   return display;
}

int compare_doubles(const void *a, const void *b) {
   double x = *(const double *)a, y = *(const double *)b;
   /* Gives -1, 0 or 1: 16.2 against 16.7 is 0 - 1 = -1, while their difference cut to int would be
      0, a tie. */
   return (x > y) - (x < y);
}

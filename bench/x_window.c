/* x_window.c: the X benchmarks' shared pieces. */
#include "x_window.h"

Window drawing_window(Display *display, Window top) {
   Window root, parent, *children = NULL, window = top;
   unsigned n = 0;
   if (XQueryTree(display, top, &root, &parent, &children, &n) && n > 0)
      window = children[0];
   if (children)
      XFree(children);
   return window;
}

int compare_doubles(const void *a, const void *b) {
   double x = *(const double *)a, y = *(const double *)b;
   return (x > y) - (x < y);
}

/* x_window.h: what the X benchmarks (screen_updates, pointer_latency) share. */
#pragma once
#include <X11/Xlib.h>

/* The window the library draws into: the first child of its top-level
 * window, or that window itself when it has none. */
Window drawing_window(Display *display, Window top);

/* qsort's comparison for doubles, smallest first. */
int compare_doubles(const void *a, const void *b);

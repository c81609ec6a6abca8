/* x_window.h: what the X benchmarks (screen_updates, pointer_latency) share. */
#pragma once
#include <X11/Xlib.h>

/* Opens the display and finds the window the library draws into: the first
 * child of the top-level window whose id (as xdotool prints it) is given,
 * or that window itself when it has none. NULL when there is no display. */
Display *open_drawing_window(const char *top_id, Window *window);

/* qsort's comparison for doubles, smallest first. */
int compare_doubles(const void *a, const void *b);

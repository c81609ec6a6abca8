// text.h: texts with figures in them, drawn without touching the heap.
#pragma once
#include <allegro.h>

// As the library's textprintf_ex, textprintf_centre_ex and textprintf_right_ex
// with a transparent background: x is the text's left edge, centre or right
// edge, y its top. The library's own versions take heap memory for every text
// they draw, which a frame must not; these format into a buffer on the stack
// and draw it with textout.
void print_text(BITMAP *bmp, FONT *text_font, int x, int y, int colour, const char *format, ...)
    __attribute__((format(printf, 6, 7)));
void print_text_centre(BITMAP *bmp, FONT *text_font, int x, int y, int colour, const char *format,
                       ...) __attribute__((format(printf, 6, 7)));
void print_text_right(BITMAP *bmp, FONT *text_font, int x, int y, int colour, const char *format,
                      ...) __attribute__((format(printf, 6, 7)));

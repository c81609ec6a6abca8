// text.h: texts with figures in them, drawn without touching the heap.
#pragma once
#include "platform/picture_rect.h"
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

// Where x stands in a text: its left edge, its centre or its right edge.
enum { TEXT_LEFT, TEXT_CENTRE, TEXT_RIGHT };

// A text drawn as textout_ex, textout_centre_ex or textout_right_ex draw it,
// with a transparent background.
void print_aligned(BITMAP *bmp, FONT *text_font, const char *text, int x, int y, int colour,
                   int align);
// The box every pixel of that text lies in.
PICTURE_RECT text_box(FONT *text_font, const char *text, int x, int y, int align);

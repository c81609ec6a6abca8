// text.h: texts drawn by their left edge, centre or right edge, formatted without touching the
// heap.
#pragma once
#include "platform/picture_rect.h"
#include <allegro.h>

// Where x stands in a text: its left edge, its centre or its right edge.
enum { TEXT_LEFT, TEXT_CENTRE, TEXT_RIGHT };

// As the library's textprintf_ex, textprintf_centre_ex and textprintf_right_ex
// with a transparent background, chosen by align: y is the text's top. The
// library's own versions take heap memory for every text they draw, which a
// frame must not; this formats into a buffer on the stack and draws it with
// textout.
void print_text(BITMAP *bmp, FONT *text_font, int x, int y, int colour, int align,
                const char *format, ...) __attribute__((format(printf, 7, 8)));
// The box every pixel of a text so drawn lies in, given the text as formatted.
PICTURE_RECT text_box(FONT *text_font, const char *text, int x, int y, int align);

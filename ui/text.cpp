// text.cpp: texts with figures in them, formatted on the stack.
#include "ui/text.h"
#include <stdarg.h>
#include <stdio.h>

// Draws a line of text through Allegro from a left, centre or right anchor, and measures the box
// it fills. The three printf-style functions share one formatter and differ only in the textout
// function they hand it. Ready-made strings skip that formatter, and the box calculation follows
// the same anchors as the drawing.
enum { TEXT_MAX = 256 }; // longer than any line the game prints

typedef void (*TEXTOUT)(BITMAP *, const FONT *, const char *, int, int, int, int);

static void print_with(TEXTOUT out, BITMAP *bmp, FONT *text_font, int x, int y, int colour,
                       const char *format, va_list args) {
   char text[TEXT_MAX];
   // Cuts the text at 255 characters and still ends it with a null, so an overlong line loses its
   // tail.
   vsnprintf(text, sizeof text, format, args);
   out(bmp, text_font, text, x, y, colour, -1);
}

void print_text(BITMAP *bmp, FONT *text_font, int x, int y, int colour, const char *format, ...) {
   va_list args;
   va_start(args, format);
   print_with(textout_ex, bmp, text_font, x, y, colour, format, args);
   va_end(args);
}

void print_text_centre(BITMAP *bmp, FONT *text_font, int x, int y, int colour, const char *format,
                       ...) {
   va_list args;
   va_start(args, format);
   print_with(textout_centre_ex, bmp, text_font, x, y, colour, format, args);
   va_end(args);
}

void print_text_right(BITMAP *bmp, FONT *text_font, int x, int y, int colour, const char *format,
                      ...) {
   va_list args;
   va_start(args, format);
   print_with(textout_right_ex, bmp, text_font, x, y, colour, format, args);
   va_end(args);
}

void print_aligned(BITMAP *bmp, FONT *text_font, const char *text, int x, int y, int colour,
                   int align) {
   // Any other value of align draws from the left edge, as text_box also assumes.
   if (align == TEXT_CENTRE)
      textout_centre_ex(bmp, text_font, text, x, y, colour, -1);
   else if (align == TEXT_RIGHT)
      textout_right_ex(bmp, text_font, text, x, y, colour, -1);
   else
      textout_ex(bmp, text_font, text, x, y, colour, -1);
}

PICTURE_RECT text_box(FONT *text_font, const char *text, int x, int y, int align) {
   // As the library places them: a centred text starts half its length to the left.
   int w = text_length(text_font, text);
   // With x = 100 and w = 31, left is 85 for centre (31 / 2 drops the half), 69 for right and 100
   // otherwise.
   int left = align == TEXT_CENTRE ? x - w / 2 : align == TEXT_RIGHT ? x - w : x;
   return PICTURE_RECT{left, y, w, text_height(text_font)};
}

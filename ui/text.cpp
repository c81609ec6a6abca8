// text.cpp: texts with figures in them, formatted on the stack.
#include "ui/text.h"
#include <stdarg.h>
#include <stdio.h>

enum { TEXT_MAX = 256 }; // longer than any line the game prints

void print_text(BITMAP *bmp, FONT *font, int x, int y, int colour, const char *format, ...) {
   char text[TEXT_MAX];
   va_list args;
   va_start(args, format);
   vsnprintf(text, sizeof text, format, args);
   va_end(args);
   textout_ex(bmp, font, text, x, y, colour, -1);
}

void print_text_centre(BITMAP *bmp, FONT *font, int x, int y, int colour, const char *format, ...) {
   char text[TEXT_MAX];
   va_list args;
   va_start(args, format);
   vsnprintf(text, sizeof text, format, args);
   va_end(args);
   textout_centre_ex(bmp, font, text, x, y, colour, -1);
}

void print_text_right(BITMAP *bmp, FONT *font, int x, int y, int colour, const char *format, ...) {
   char text[TEXT_MAX];
   va_list args;
   va_start(args, format);
   vsnprintf(text, sizeof text, format, args);
   va_end(args);
   textout_right_ex(bmp, font, text, x, y, colour, -1);
}

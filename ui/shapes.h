// shapes.h: rounded rectangles, dialog panels, the banner box and label pills.
#pragma once
#include "platform/picture_rect.h"
#include <allegro.h>

// Solid rectangle x1..x2 by y1..y2 (inclusive) with corners of the radius.
void fill_rounded_rect(BITMAP *bmp, int x1, int y1, int x2, int y2, int radius, int colour);
// A rounded rectangle in the frame colour with one inset by inset in the fill colour.
void draw_framed_rect(BITMAP *bmp, int x, int y, int w, int h, int radius, int inset,
                      int fill_colour, int frame_colour);
// The light blue panel behind every dialog.
void draw_panel(BITMAP *bmp, int x, int y, int w, int h);
// A box with a one-pixel black rim.
void draw_banner_box(BITMAP *bmp, int x, int y, int w, int h, int fill_colour);
// A pill sized to the text, with the text centred in black.
void draw_label_box(BITMAP *bmp, int x, int y, int colour, FONT *text_font, const char *text);
// The box that pill covers, text and all.
PICTURE_RECT label_box(int x, int y, FONT *text_font, const char *text);

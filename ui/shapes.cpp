// shapes.cpp: rounded rectangles, dialog panels, the banner box and label pills.
#include "ui/shapes.h"

// Paints boxes by layering solid shapes: a framed box is a rounded rectangle in the frame colour
// with a smaller one laid over it, so the frame must be filled first. Here w and h are distances
// to an inclusive far edge, so a box covers w + 1 by h + 1 pixels. Drawing and measuring a label
// share one width, which keeps the reported box equal to the pill.
enum {
   PANEL_RADIUS = 12,
   PANEL_INSET = 3,
   BANNER_RADIUS = 2,
   BANNER_INSET = 1,
   LABEL_RADIUS = 10,
   LABEL_HEIGHT = 20, // the pill covers 21 rows
   LABEL_PADDING = 15 // pill width beyond the text's
};

void fill_rounded_rect(BITMAP *bmp, int x1, int y1, int x2, int y2, int radius, int colour) {
   int r = radius;
   // The three rectangles leave the corners to the circles, which fit only while radius is at most
   // half of each side.
   rectfill(bmp, x1 + r, y1, x2 - r, y2, colour);
   rectfill(bmp, x1, y1 + r, x1 + r, y2 - r, colour);
   rectfill(bmp, x2 - r, y1 + r, x2, y2 - r, colour);
   circlefill(bmp, x1 + r, y1 + r, r, colour);
   circlefill(bmp, x2 - r, y1 + r, r, colour);
   circlefill(bmp, x1 + r, y2 - r, r, colour);
   circlefill(bmp, x2 - r, y2 - r, r, colour);
}

void draw_framed_rect(BITMAP *bmp, int x, int y, int w, int h, int radius, int inset,
                      int fill_colour, int frame_colour) {
   fill_rounded_rect(bmp, x, y, x + w, y + h, radius, frame_colour);
   fill_rounded_rect(bmp, x + inset, y + inset, x + w - inset, y + h - inset, radius, fill_colour);
}

void draw_panel(BITMAP *bmp, int x, int y, int w, int h) {
   draw_framed_rect(bmp, x, y, w, h, PANEL_RADIUS, PANEL_INSET, makecol(137, 190, 234),
                    makecol(27, 79, 130));
}

void draw_banner_box(BITMAP *bmp, int x, int y, int w, int h, int fill_colour) {
   draw_framed_rect(bmp, x, y, w, h, BANNER_RADIUS, BANNER_INSET, fill_colour, makecol(0, 0, 0));
}

static int label_width(FONT *text_font, const char *text) {
   return text_length(text_font, text) + LABEL_PADDING;
}

PICTURE_RECT label_box(int x, int y, FONT *text_font, const char *text) {
   // A text 40 pixels long gives w = 55, so the box is 56 wide and 21 high.
   return PICTURE_RECT{x, y, label_width(text_font, text) + 1, LABEL_HEIGHT + 1};
}

void draw_label_box(BITMAP *bmp, int x, int y, int colour, FONT *text_font, const char *text) {
   int w = label_width(text_font, text);
   fill_rounded_rect(bmp, x, y, x + w, y + LABEL_HEIGHT, LABEL_RADIUS, colour);
   int middle = y + LABEL_HEIGHT / 2;
   // A text 13 high starts 7 above the middle, at y + 3.
   int top = middle - (text_height(text_font) + 1) / 2; // half the height, rounded up
   textout_centre_ex(bmp, text_font, text, x + w / 2, top, makecol(0, 0, 0), -1);
}

// buttons.cpp: the two-style bevel buttons and the click-on-release protocol.
#include "ui/buttons.h"
#include "ui/shapes.h"

// Draws bevelled buttons and turns polled mouse state into clicks. Each frame the caller tests
// button_released on its armed flag before storing button_held's answer there; in the other order
// the flag would already be 0 on release and the click lost.
enum { BUTTON_RADIUS = 3, BUTTON_INSET = 1 };

// The five colours of a style, looked up at every call.
struct BUTTON_COLOURS {
   int rim, shadow, face, ink, highlight;
};

// makecol packs for the current colour depth, so the values hold only for the depth now set.
static BUTTON_COLOURS button_colours(int style) {
   BUTTON_COLOURS c;
   if (style == BUTTON_BLUE) {
      c.rim = makecol(166, 203, 251);
      c.shadow = makecol(69, 125, 195);
      c.face = makecol(109, 158, 223);
   } else {
      c.rim = makecol(202, 206, 153);
      c.shadow = makecol(152, 153, 101);
      c.face = makecol(202, 206, 153);
   }
   c.ink = makecol(0, 0, 0);
   c.highlight = makecol(255, 255, 255);
   return c;
}

PICTURE_RECT button_box(int x, int y, int w, int h) {
   return PICTURE_RECT{x, y, w + 1, h + 1};
}

void draw_button(BITMAP *bmp, int x, int y, int w, int h, int pressed, FONT *text_font,
                 const char *caption, int style) {
   BUTTON_COLOURS c = button_colours(style);
   // Released, the light falls from the top left; pressed, the bevel turns over.
   int top = pressed ? c.shadow : c.highlight;
   int bottom = pressed ? c.highlight : c.shadow;

   draw_framed_rect(bmp, x, y, w, h, BUTTON_RADIUS, BUTTON_INSET, c.ink, c.rim);
   hline(bmp, x + 3, y + 2, x + w - 3, top);
   vline(bmp, x + 2, y + 3, y + h - 3, top);
   hline(bmp, x + 3, y + h - 2, x + w - 3, bottom);
   vline(bmp, x + w - 2, y + 3, y + h - 3, bottom);
   rectfill(bmp, x + 3, y + 3, x + w - 3, y + h - 3, c.face);

   int centre = x + (w + 1) / 2; // half the width, rounded up
   int text_top = y + h / 2 - text_height(text_font) / 2 + pressed;
   textout_centre_ex(bmp, text_font, caption, centre, text_top, c.ink, -1);
}

int mouse_inside(const HIT_RECT *rect) {
   return mouse_x >= rect->x1 && mouse_x <= rect->x2 && mouse_y >= rect->y1 && mouse_y <= rect->y2;
}

int button_released(int armed) {
   return mouse_b == 0 && armed;
}

// Dragging off the rectangle gives 0, which disarms the button before release.
int button_held(const HIT_RECT *rect) {
   return (mouse_b & 1) && mouse_inside(rect);
}

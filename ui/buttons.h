// buttons.h: bevel buttons and their click-on-release protocol.
#pragma once
#include "platform/picture_rect.h"
#include <allegro.h>

enum { BUTTON_PLAIN = 0, BUTTON_BLUE = 1 };

// A hit rectangle, all four bounds inclusive.
struct HIT_RECT {
   int x1, y1, x2, y2;
};

// The box of pixels a button drawn at x, y, w, h covers: both corners included.
PICTURE_RECT button_box(int x, int y, int w, int h);

void draw_button(BITMAP *bmp, int x, int y, int w, int h, int pressed, FONT *text_font,
                 const char *caption, int style);

// Whether the pointer lies inside the rectangle.
int mouse_inside(const HIT_RECT *rect);

// The release half of the protocol: the button acts when no mouse button is
// down and it was armed in the frame before.
int button_released(int armed);

// The arming half: the left button is down over the rectangle.
int button_held(const HIT_RECT *rect);

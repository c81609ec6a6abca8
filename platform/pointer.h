// pointer.h: the pointer drawn into a bitmap as the library draws it.
#pragma once
#include <allegro.h>

// The pointer as the library's show_mouse(bitmap) draws it: the mouse sprite
// with its focus at mouse_x, mouse_y, clipped to the bitmap, and nothing
// while the pointer is outside the window. Returns 0 when nothing is drawn,
// else 1 and the sprite's place.
int pointer_place(int *x, int *y);
void draw_pointer(BITMAP *bitmap, int x, int y);

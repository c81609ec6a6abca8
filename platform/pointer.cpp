// pointer.cpp: the pointer drawn into a bitmap as the library draws it.
#include "platform/pointer.h"
#include "platform/bitmap_clip.h"

int pointer_place(int *x, int *y) {
   if (!mouse_sprite || !mouse_on_screen())
      return 0;
   *x = mouse_x - mouse_x_focus;
   *y = mouse_y - mouse_y_focus;
   return 1;
}

void draw_pointer(BITMAP *bitmap, int x, int y) {
   CLIP c = clip_whole(bitmap);
   draw_sprite(bitmap, mouse_sprite, x, y);
   clip_restore(bitmap, &c);
}

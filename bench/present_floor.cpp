// present_floor.cpp: the library's share of the game's CPU time. The same
// window, input drivers, pacing and present as the game, with nothing drawn:
// what the game costs at the least before it draws a single card.
#include "platform/present.h"
#include <allegro.h>
#include <stdlib.h>

int main(int argc, char **argv) {
   int frames = argc > 1 ? atoi(argv[1]) : 780;
   allegro_init();
   install_keyboard();
   install_mouse();
   if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
      return 1;
   BITMAP *buffer = create_bitmap(SCREEN_W, SCREEN_H);
   if (!buffer)
      return 1;
   clear_bitmap(buffer);
   PRESENTER presenter;
   if (!present_start(&presenter))
      return 1;
   FRAME_CLOCK clock;
   frame_clock_start(&clock);
   const PICTURE_RECT whole = {0, 0, SCREEN_W, SCREEN_H};
   for (int i = 0; i < frames; i++)
      present_frame(&presenter, buffer, &whole, i == 0, &clock);
   present_stop(&presenter);
   destroy_bitmap(buffer);
   allegro_exit();
   return 0;
}
END_OF_MAIN()

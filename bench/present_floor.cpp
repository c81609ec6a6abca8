// present_floor.cpp: the library's share of the game's CPU time. The same
// window, input drivers, pacing and present as the game, with nothing drawn:
// what the game costs at the least before it draws a single card.
#include "platform/frame_log.h"
#include "platform/pacing.h"
#include "platform/present.h"
#include "platform/window.h"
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
   window_events_start();
   FRAME_CLOCK clock;
   frame_clock_start(&clock);
   const PICTURE_RECT whole = {0, 0, SCREEN_W, SCREEN_H};
   // The platform's steps of the game's frame (shell/game_main.cpp).
   for (int i = 0; i < frames; i++) {
      pace_frame(&clock);
      window_input_seen();
      window_events_read();
      present_picture(&presenter, buffer, &whole, i == 0, screen);
      window_events_read();
      frame_log_present();
   }
   window_events_stop();
   present_stop(&presenter);
   destroy_bitmap(buffer);
   allegro_exit();
   return 0;
}
END_OF_MAIN()

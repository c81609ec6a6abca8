// idle_floor.cpp: the floor of the Windows program's idle CPU, for make bench
// under Wine. The game's library, window mode (640 x 480, 8 bits, windowed),
// keyboard, mouse and timer, and its frame clock, waking 60 times a second
// and sending nothing to the screen. With "follow" each frame also has the
// mouse driver look where the cursor is (_al_win_mouse_follow), as the game's
// frame does. Ends after the number of frames given (default 780), or on Esc.
#include "platform/pacing.h"
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

extern "C" void _al_win_mouse_follow(void);

int main(int argc, char **argv) {
   int frames = argc > 1 ? atoi(argv[1]) : 780;
   int follow = argc > 2 && strcmp(argv[2], "follow") == 0;
   if (allegro_init() != 0 || install_keyboard() != 0 || install_mouse() < 0 ||
       install_timer() != 0)
      return 1;
   set_color_depth(8);
   if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
      return 1;
   set_window_title("Tolvane floor");
   FRAME_CLOCK clock;
   frame_clock_start(&clock);
   for (int i = 0; i < frames && !key[KEY_ESC]; i++) {
      frame_clock_wait(&clock);
      if (follow)
         _al_win_mouse_follow();
   }
   allegro_exit();
   return 0;
}
END_OF_MAIN()

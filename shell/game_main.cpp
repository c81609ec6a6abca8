// game_main.cpp: start-up, the frame loop and shutdown.
#include "shell/game_main.h"
#include "platform/key_presses.h"
#include "platform/library.h"
#include "platform/message.h"
#include "platform/present.h"
#include "settings.h"
#include "shell/archive.h"
#include "shell/catalogue.h"
#include "shell/frame.h"
#include <stdlib.h>
#include <time.h>

enum { GAME_W = 640, GAME_H = 480 };

// Every start-up failure ends the same way: the message, then the library
// shut down, then status 1. What was acquired so far is released first.
static int fail_start(const char *message, DATAFILE *datafile) {
   show_error_message(message);
   if (datafile)
      unload_datafile(datafile);
   allegro_exit();
   return 1;
}

int game_main() {
   static GAME_STATE state;
   game_state_init(&state);
   srand((unsigned)time(NULL));

   start_library();
   install_keyboard();
   count_key_presses();
   install_mouse();

   // The library's loader crashes on damaged input, so the archive is
   // checked in full before it is loaded.
   packfile_password(TOLVANE_PASSWORD);
   DATAFILE *datafile = archive_load(DATA_FILE_NAME);
   if (!datafile)
      return fail_start("Error Loading data.dat", NULL);

   // No windowed DirectX here: the library's own windowed driver, default depth.
   if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, GAME_W, GAME_H, 0, 0) != 0)
      return fail_start("Error initializing graphic mode.", datafile);

   set_palette((RGB *)datafile[DAT_GAME_PALETTE].dat);
   clear_bitmap(screen);
   set_window_title("Tolvane");
   set_close_button_callback(on_close_button);
   set_mouse_sprite((BITMAP *)datafile[DAT_POINTER].dat);

   BITMAP *buffer = create_bitmap(SCREEN_W, SCREEN_H);
   if (!buffer)
      return fail_start("Error creating buffer. No memory???", datafile);

   game_state_deal(&state);
   state.round = 1;
   state.run = 0;
   state.score = 0;
   state.screen = SCREEN_TITLE;
   labels_clear(&state.labels);

   FRAME_CLOCK clock;
   frame_clock_start(&clock);
   while (!state.quit) {
      frame_update(&state);
      frame_draw(&state, buffer, datafile);
      present_frame(buffer, &clock);
   }

   labels_flush(&state.labels);
   destroy_bitmap(buffer);
   unload_datafile(datafile);
   allegro_exit();
   return 0;
}

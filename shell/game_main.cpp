// game_main.cpp: start-up, the frame loop and shutdown.
#include "shell/game_main.h"
#include "platform/library.h"
#include "platform/message.h"
#include "platform/present.h"
#include "settings.h"
#include "shell/archive.h"
#include "shell/catalogue.h"
#include "shell/drawn_frame.h"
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
   install_mouse();

   // The library's loader crashes on damaged input, so the archive is
   // checked in full before it is loaded.
   packfile_password(TOLVANE_PASSWORD);
   DATAFILE *datafile = archive_load(DATA_FILE_NAME);
   if (!datafile)
      return fail_start("Error Loading data.dat", NULL);

   // A window of the game's size through whichever windowed driver the
   // library picks, at its default colour depth of 8 bits: the game's palette.
   if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, GAME_W, GAME_H, 0, 0) != 0)
      return fail_start("Error initializing graphic mode.", datafile);

   set_palette(catalogue_palette(datafile, DAT_GAME_PALETTE));
   clear_bitmap(screen);
   set_window_title("Tolvane");
   set_close_button_callback(on_close_button);
   set_mouse_sprite(catalogue_bitmap(datafile, DAT_POINTER));

   BITMAP *buffer = create_bitmap(SCREEN_W, SCREEN_H);
   static PRESENTER presenter;
   if (!buffer || !present_start(&presenter)) {
      if (buffer)
         destroy_bitmap(buffer);
      return fail_start("Error creating buffer. No memory???", datafile);
   }

   game_state_deal(&state);
   state.round = 1;
   state.run = 0;
   state.score = 0;
   state.screen = SCREEN_TITLE;
   labels_clear(&state.labels);

   // A frame that would draw the picture the buffer holds is not drawn.
   static DRAWN_FRAME drawn;
   FRAME_CLOCK clock;
   frame_clock_start(&clock);
   while (!state.quit) {
      frame_update(&state);
      int redrawn = frame_draw_changed(&drawn, &state, buffer, datafile);
      present_frame(&presenter, buffer, redrawn, &clock);
   }

   present_stop(&presenter);
   labels_flush(&state.labels);
   destroy_bitmap(buffer);
   unload_datafile(datafile);
   allegro_exit();
   return 0;
}

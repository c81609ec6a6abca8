// game_main.cpp: start-up, the frame loop and shutdown.
#include "shell/game_main.h"
#include "platform/current_folder.h"
#include "platform/frame_log.h"
#include "platform/key_presses.h"
#include "platform/library.h"
#include "platform/message.h"
#include "platform/pacing.h"
#include "platform/present.h"
#include "platform/window.h"
#include "settings.h"
#include "shell/archive.h"
#include "shell/catalogue.h"
#include "shell/frame_changes.h"
#include "shell/frame.h"
#include "rules/deal.h"
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { GAME_W = 640, GAME_H = 480, WHY_SIZE = 4096 + 256 };

// Every start-up failure ends the same way: one line on standard error
// saying why, the message, then the library shut down, then status 1. What
// was acquired so far is released first.
static int fail_start(const char *why, const char *message, DATAFILE *datafile) {
   print_failure_reason(why);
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

   start_library(GAME_W, GAME_H);
   install_keyboard();
   count_key_presses();
   install_mouse();

   // The library's loader crashes on damaged input, so the archive is
   // checked in full before it is loaded.
   packfile_password(TOLVANE_PASSWORD);
   ARCHIVE_FAULT fault;
   DATAFILE *datafile = archive_load(DATA_FILE_NAME, &fault);
   static char why[WHY_SIZE];
   if (!datafile) {
      char text[256], folder[4096];
      archive_fault_text(&fault, text, sizeof text);
      snprintf(why, sizeof why, "%s: %s (in %s)", DATA_FILE_NAME, text,
               current_folder(folder, sizeof folder));
      return fail_start(why, "Error Loading data.dat", NULL);
   }

   // A window of the game's size through whichever windowed driver the
   // library picks, at its default colour depth of 8 bits: the game's palette.
   if (open_game_window(GAME_W, GAME_H) != 0) {
      const char *start_error = library_start_error();
      snprintf(why, sizeof why, "no %d x %d window: %s%s%s", GAME_W, GAME_H, allegro_error,
               *start_error ? "; " : "", start_error);
      return fail_start(why, "Error initializing graphic mode.", datafile);
   }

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
      snprintf(why, sizeof why, "no memory for the %d x %d frame buffer", SCREEN_W, SCREEN_H);
      return fail_start(why, "Error creating buffer. No memory???", datafile);
   }
   window_events_start();

   game_state_new_game(&state);
   state.screen = SCREEN_TITLE;

   // Each frame draws only where its picture differs from the one in the
   // buffer, and only what differs from the screen is sent.
   static DRAWN_FRAME drawn;
   FRAME_CLOCK clock;
   frame_clock_start(&clock);
   while (!state.quit) {
      frame_update(&state);
      PICTURE_RECT rects[MAX_DRAWN_RECTS];
      int count = frame_draw_changed(&drawn, &state, buffer, datafile, rects);
      // The frame's wait, where the library's vsync() would be.
      pace_frame(&clock);
      // The input the update read was seen: what waits may come in now.
      window_input_seen();
      window_events_read();
      present_picture(&presenter, buffer, rects, count, screen);
      // The next frame's input is read where it always was: after the
      // picture went out.
      window_events_read();
      frame_log_present();
   }

   window_events_stop();
   present_stop(&presenter);
   labels_flush(&state.labels);
   destroy_bitmap(buffer);
   unload_datafile(datafile);
   allegro_exit();
   return 0;
}

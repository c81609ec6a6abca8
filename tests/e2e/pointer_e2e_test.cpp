// pointer_e2e_test.cpp: the real game draws its pointer where the X pointer is: at rest after
// start-up, and after moves across the window and partly off its edges.
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "x11_session.h"
#include <gtest/gtest.h>

namespace {

TEST(Pointer, DrawnWhereTheXPointerIs) {
   const DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   BITMAP *sprite = catalogue_bitmap(datafile, DAT_POINTER);
   BITMAP *expected = create_bitmap_ex(8, 640, 480);
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   // Where the player's pointer rests as the game starts.
   const int rest_x = 500, rest_y = 300;
   ASSERT_TRUE(xdotool(&session, {"mousemove", std::to_string(rest_x), std::to_string(rest_y)}));
   GAME_OPTIONS options;
   options.fixed_time = 1;
   ASSERT_TRUE(game_start(&session, options));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";

   // Pixels of the pointer that the window does not show where the X pointer
   // is, polled until none (or half a minute). Its focus is its pixel (1, 1).
   auto shown_wrong = [&](int *x, int *y) {
      return wait_for_picture(&session, session.game_window, 30000, [&](const WINDOW_PICTURE &p) {
         if (!pointer_position(&session, x, y))
            return -1;
         clear_bitmap(expected);
         draw_sprite(expected, sprite, *x - 1, *y - 1);
         return picture_mismatches(p, expected, 0, 0, 639, 479, true);
      });
   };
   // Untouched: the game draws its pointer where the player's rests, and
   // leaves that where it was.
   int x, y;
   EXPECT_EQ(shown_wrong(&x, &y), 0) << "at rest, X pointer at " << x << ", " << y;
   EXPECT_TRUE(x == rest_x && y == rest_y) << "the game moved the X pointer to " << x << ", " << y;
   const int places[][2] = {{100, 420}, {5, 5}, {636, 476}, {320, 240}, {0, 300}, {600, 0}};
   for (const int *place : places) {
      ASSERT_TRUE(move_pointer(&session, place[0], place[1]));
      EXPECT_EQ(shown_wrong(&x, &y), 0) << "X pointer at " << x << ", " << y;
      EXPECT_TRUE(x == place[0] && y == place[1]) << "X pointer at " << x << ", " << y;
   }
   screenshot(&session, "last-place");
   destroy_bitmap(expected);
}

} // namespace

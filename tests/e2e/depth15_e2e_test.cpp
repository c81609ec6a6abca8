// depth15_e2e_test.cpp: on a 15-bit TrueColor display (5 bits for each of
// red, green and blue) the window shows the palette's colours.
#include "screen_expect.h"
#include "headless/headless.h"
#include "places.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

TEST(Depth15, TheBackgroundShowsThePalettesColour) {
   ASSERT_NE(headless_start(), nullptr);
   X11_SESSION session;
   session.screen_depth = 15;
   ASSERT_TRUE(session_start(&session));
   ASSERT_TRUE(game_start(&session, GAME_OPTIONS{}));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   // Entry 0 around the table. 5 bits a channel: within 8 units of the
   // colour asked for (its 6-bit value shown at 8 bits).
   WINDOW_PICTURE picture;
   SHOWN_COLOUR want = palette_colour(0);
   int far = wait_for_picture(
       &session, session.game_window, 30000,
       [&](const WINDOW_PICTURE &shown) {
          const unsigned char *p = shown.at(10, 200);
          return abs(p[0] - want.r) <= 8 && abs(p[1] - want.g) <= 8 && abs(p[2] - want.b) <= 8 ? 0
                                                                                               : 1;
       },
       &picture, 50);
   screenshot(&session, "depth-15");
   ASSERT_NE(far, -1) << "no picture of the window";
   const unsigned char *p = picture.at(10, 200);
   EXPECT_EQ(far, 0) << "shown " << (int)p[0] << "," << (int)p[1] << "," << (int)p[2]
                     << " for palette entry 0, " << want.r << "," << want.g << "," << want.b;
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000));
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

} // namespace

// stall_e2e_test.cpp: a display that stops answering in play ends the game
// with one line and status 1, instead of leaving it waiting for ever.
#include "places.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <string>
// After GoogleTest, whose names Xlib's macros (None, Bool) would take.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Another client holds the server (a grab): the game's next round trip, which
// the pointer's moves over its window bring, waits as long as the grab lasts.
TEST(Stall, ADisplayThatStopsAnsweringEndsTheGameWithOneLine) {
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   ASSERT_TRUE(game_start(&session, GAME_OPTIONS{}));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   ASSERT_TRUE(pointer_settled(&session, PARK_X, PARK_Y)) << "the game never drew its pointer";

   Display *display = session.display;
   int origin_x, origin_y;
   window_origin(&session, session.game_window, &origin_x, &origin_y);
   XGrabServer(display);
   for (int i = 0; i < 20; i++)
      XTestFakeMotionEvent(display, -1, origin_x + 100 + i * 10, origin_y + 200, CurrentTime);
   XFlush(display);
   bool ended = game_wait_ended(&session, 180000);
   std::string threads = ended ? "" : game_threads(&session);
   XUngrabServer(display);
   XFlush(display);
   ASSERT_TRUE(ended) << "the game still waits on the display: " << threads;
   ASSERT_TRUE(game_wait_exit(&session, 5000));
   EXPECT_TRUE(exited_with(session.game_status, 1));
   std::string err = read_text_file(session.folder + "/stderr.txt");
   EXPECT_EQ(err, "tolvane: the display did not answer for 60 s\n");
}

} // namespace

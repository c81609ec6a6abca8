// remote_e2e_test.cpp: the game on a display reached through a slow link, as a remote display is.
#include "headless/headless.h"
#include "places.h"
#include "screen_expect.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>

namespace {

struct LINK_CASE {
   const char *name;
   int delay_ms; // each way
};

void PrintTo(const LINK_CASE &c, std::ostream *out) {
   *out << c.name;
}

class SlowLink : public ::testing::TestWithParam<LINK_CASE> {};

// Starts the display, the link (slow by delay_ms, or holding the answer to
// the game's pointer query) and the game through it, started at *started.
void game_through_link(X11_SESSION *session, int delay_ms, bool held, long *started) {
   ASSERT_TRUE(session_start(session));
   GAME_OPTIONS options;
   ASSERT_TRUE(held ? held_link_start(session, &options.display)
                    : slow_link_start(session, delay_ms, &options.display));
   *started = now_ms();
   ASSERT_TRUE(game_start(session, options));
}

// Through a link that holds every byte a while each way, the window comes,
// the title screen is drawn and Esc ends the game with status 0. How long
// each took is printed, for the record: the waits are bounds only.
TEST_P(SlowLink, TheTitleShowsAndEscEndsTheGame) {
   const DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   X11_SESSION session;
   long started = 0;
   ASSERT_NO_FATAL_FAILURE(game_through_link(&session, GetParam().delay_ms, false, &started));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   long shown = now_ms();

   // The title picture, watched on the display itself, not through the link.
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   int mismatches =
       wait_for_picture(&session, session.game_window, 60000,
                        [&](const WINDOW_PICTURE &p) { return title_art_mismatches(p, datafile); });
   long drawn = now_ms();
   screenshot(&session, "title");
   int pointer_x = -1, pointer_y = -1;
   pointer_position(&session, &pointer_x, &pointer_y);
   EXPECT_EQ(mismatches, 0) << "the title picture is not on the screen; the X pointer is at "
                            << pointer_x << ", " << pointer_y;

   long pressed = now_ms();
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
   long ended = now_ms();
   EXPECT_TRUE(exited_with(session.game_status, 0));
   printf("%d ms each way: the window after %ld ms, the title after %ld ms; Esc ended the game "
          "after %ld ms\n",
          GetParam().delay_ms, shown - started, drawn - started, ended - pressed);
}

INSTANTIATE_TEST_SUITE_P(Links, SlowLink,
                         ::testing::Values(LINK_CASE{"TenMillisecondsEachWay", 10},
                                           LINK_CASE{"FiftyMillisecondsEachWay", 50}),
                         [](const ::testing::TestParamInfo<LINK_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

// The game begins its pointer where the X pointer is, by asking the server
// as it starts reading the window's events; the window came up under the
// pointer, with its entry already on the way. A move made while the answer
// is on its way (the link holds the answer until the move's motion follows
// it) is the latest place: the game's pointer ends there, not where the
// window came up under it or where the answer said.
TEST(HeldLink, AMoveWhileTheGameAsksWhereThePointerIsIsFollowed) {
   DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   X11_SESSION session;
   long started = 0;
   ASSERT_NO_FATAL_FAILURE(game_through_link(&session, 0, true, &started));
   ASSERT_TRUE(link_held(&session, 60000)) << "the game never asked where the pointer is";
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   int start_x = -1, start_y = -1;
   ASSERT_TRUE(pointer_position(&session, &start_x, &start_y));
   ASSERT_TRUE(start_x != PARK_X || start_y != PARK_Y) << "the X pointer starts at the park";

   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   // The pointer drawn where it started covers part of the title picture.
   int mismatches =
       wait_for_picture(&session, session.game_window, SETTLE_TIMEOUT_MS,
                        [&](const WINDOW_PICTURE &p) { return title_art_mismatches(p, datafile); });
   screenshot(&session, "title");
   EXPECT_EQ(mismatches, 0) << "the game's pointer is not where the X pointer was moved to "
                               "while the game asked where it is (it started at "
                            << start_x << ", " << start_y << ")";
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

} // namespace

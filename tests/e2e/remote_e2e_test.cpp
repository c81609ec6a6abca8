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

// Through a link that holds every byte a while each way, the window comes,
// the title screen is drawn and Esc ends the game with status 0. How long
// each took is printed, for the record: the waits are bounds only.
TEST_P(SlowLink, TheTitleShowsAndEscEndsTheGame) {
   const DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   ASSERT_TRUE(slow_link_start(&session, GetParam().delay_ms, &options.display));
   long started = now_ms();
   ASSERT_TRUE(game_start(&session, options));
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

} // namespace

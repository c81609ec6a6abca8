// remote_e2e_test.cpp: the game on a display reached through a slow link, as a remote display is.
#include "headless/headless.h"
#include "screen_expect.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <chrono>
#include <string>

namespace {

long long steady_ms() {
   return std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::steady_clock::now().time_since_epoch())
       .count();
}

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
   long long started = steady_ms();
   ASSERT_TRUE(game_start(&session, options));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   long long shown = steady_ms();

   // The title picture, watched on the display itself, not through the link.
   ASSERT_TRUE(move_pointer(&session, 630, 470));
   WINDOW_PICTURE picture;
   int mismatches = -1;
   wait_until(60000, 10, [&] {
      if (!window_picture(&session, session.game_window, &picture))
         return false;
      mismatches = title_art_mismatches(picture, datafile);
      return mismatches == 0;
   });
   long long drawn = steady_ms();
   screenshot(&session, "title");
   int pointer_x = -1, pointer_y = -1;
   pointer_position(&session, &pointer_x, &pointer_y);
   EXPECT_EQ(mismatches, 0) << "the title picture is not on the screen; the X pointer is at "
                            << pointer_x << ", " << pointer_y;

   long long pressed = steady_ms();
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
   long long ended = steady_ms();
   EXPECT_TRUE(WIFEXITED(session.game_status) && WEXITSTATUS(session.game_status) == 0)
       << describe_status(session.game_status);
   printf("%d ms each way: the window after %lld ms, the title after %lld ms; Esc ended the game "
          "after %lld ms\n",
          GetParam().delay_ms, shown - started, drawn - started, ended - pressed);
}

INSTANTIATE_TEST_SUITE_P(Links, SlowLink,
                         ::testing::Values(LINK_CASE{"TenMillisecondsEachWay", 10},
                                           LINK_CASE{"FiftyMillisecondsEachWay", 50}),
                         [](const ::testing::TestParamInfo<LINK_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

} // namespace

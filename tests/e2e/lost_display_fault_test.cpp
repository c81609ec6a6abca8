// lost_display_fault_test.cpp: when its display goes away (the window destroyed or its connection
// killed by another program, the X server killed) the real game ends with status 1 and one line
// on standard error, on the title, in play with cards flying and on a dialog; moving, hiding and
// resizing its window changes nothing.
#include "fault_runs.h"
#include "places.h"
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "x11_session.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <stdlib.h>
#include <sys/wait.h>

namespace {

enum { BY_WINDOWCLOSE, BY_WINDOWKILL, BY_SERVER_KILLED };
enum { ON_TITLE, ON_PLAY_FLYING, ON_GAME_OVER };
const char *const WAY_NAMES[] = {"windowclose", "windowkill", "X server killed"};
const char *const SCREEN_NAMES[] = {"title", "play with cards flying", "game over"};

struct LOSS_CASE {
   const char *name;
   int way;
   int screen; // for WindowChanges; the fault cases take every screen by turns
};

void PrintTo(const LOSS_CASE &c, std::ostream *out) {
   *out << c.name;
}

std::string window_id(X_WINDOW window) {
   return std::to_string((unsigned long)window);
}

// Whether the window shows what the check looks for within half a minute.
bool shows(X11_SESSION *session, const PICTURE_CHECK &check) {
   return wait_for_picture(session, session->game_window, 30000, check) == 0;
}

class LostDisplay : public ::testing::TestWithParam<LOSS_CASE> {
 protected:
   DATAFILE *datafile = nullptr;
   unsigned seed = fault_seed();
   std::mt19937 random{seed};

   void SetUp() override {
      datafile = headless_start();
      ASSERT_NE(datafile, nullptr);
      std::cout << "seed " << seed << " (TOLVANE_FAULT_SEED repeats it)\n";
   }

   int millis(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

   // A released button's caption, the button known by its middle (places.txt).
   PICTURE_CHECK caption(int x, int y, const char *s) {
      return [=](const WINDOW_PICTURE &p) { return caption_mismatches(p, datafile, x, y, s); };
   }

   // The game up on the screen, ready for the display to go; false on failure.
   void reach(X11_SESSION *session, int screen) {
      ASSERT_TRUE(session_start(session));
      GAME_OPTIONS options;
      options.fixed_time = 1;
      ASSERT_TRUE(game_start(session, options));
      ASSERT_TRUE(wait_game_window(session, 60000)) << "no window titled \"Tolvane\"";
      ASSERT_TRUE(wait_input_ready(session, datafile, PARK_X, PARK_Y, 60000))
          << "the game never saw the mouse";
      ASSERT_TRUE(shows(session, caption(PLAY_NOW_X, PLAY_NOW_Y, "Play Now"))) << "no title screen";
      if (screen == ON_TITLE) {
         sleep_ms(millis(0, 1000));
         return;
      }
      ASSERT_TRUE(click_at(session, PLAY_NOW_X, PLAY_NOW_Y));
      if (screen == ON_PLAY_FLYING) {
         // Stock draws a frame or so apart: a card is on its way when the display goes.
         ASSERT_TRUE(taps_at(session, STOCK_CLICK_X, STOCK_CLICK_Y, millis(1, 4)));
         sleep_ms(millis(0, 500));
         return;
      }
      // The whole stock and the empty stock place, each press seen by the
      // game in a frame of its own; then the last card lands.
      ASSERT_TRUE(taps_at(session, STOCK_CLICK_X, STOCK_CLICK_Y, 24));
      ASSERT_TRUE(shows(session, [=](const WINDOW_PICTURE &p) {
         return final_score_mismatches(p, datafile, 0);
      })) << "no game-over dialog";
      sleep_ms(millis(0, 1000));
   }

   void lose(X11_SESSION *session, int way) {
      switch (way) {
      case BY_WINDOWCLOSE:
         xdotool(session, {"windowclose", window_id(session->game_window)});
         break;
      case BY_WINDOWKILL:
         xdotool(session, {"windowkill", window_id(session->game_window)});
         break;
      case BY_SERVER_KILLED:
         kill_display_server(session);
         break;
      }
   }
};

// The title, play with cards flying and the game-over dialog by turns.
TEST_P(LostDisplay, EndsTheGameWithStatus1AndOneLine) {
   const LOSS_CASE &c = GetParam();
   // Each run starts a display of its own: in make test three on each screen.
   int runs = fault_runs(9);
   int ended = 0, hangs = 0, signals = 0, other = 0;
   std::vector<long> exit_ms;
   std::string line;
   for (int run = 0; run < runs; run++) {
      X11_SESSION session;
      int screen = run % 3;
      reach(&session, screen);
      if (HasFatalFailure())
         return;
      ASSERT_TRUE(game_running(&session))
          << "the game ended early: " << describe_status(session.game_status);

      long start = now_ms();
      lose(&session, c.way);
      if (!game_wait_exit(&session, 10000)) {
         hangs++;
         ADD_FAILURE() << "run " << run << " on " << SCREEN_NAMES[screen]
                       << ": the game did not end";
         continue;
      }
      exit_ms.push_back(now_ms() - start);
      std::string err = read_text_file(session.folder + "/stderr.txt");
      int status = session.game_status;
      if (WIFSIGNALED(status))
         signals++;
      bool one_line = err.rfind("Display lost: ", 0) == 0 && err.find('\n') == err.size() - 1;
      if (exited_with(status, 1) && one_line) {
         ended++;
         line = err.substr(0, err.size() - 1);
      } else {
         other++;
         ADD_FAILURE() << "run " << run << " on " << SCREEN_NAMES[screen] << ": "
                       << describe_status(status) << ", standard error \"" << err << "\"";
      }
   }
   std::sort(exit_ms.begin(), exit_ms.end());
   std::cout << WAY_NAMES[c.way] << ": " << runs << " runs, " << ended
             << " ended with status 1 and one line, " << hangs << " hangs, " << signals
             << " by a signal, " << other << " otherwise";
   if (!exit_ms.empty())
      std::cout << "; gone after median " << exit_ms[exit_ms.size() / 2] << " ms, max "
                << exit_ms.back() << " ms (from the fault's start)";
   std::cout << "\n  \"" << line << "\"\n";
   EXPECT_EQ(ended, runs);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostDisplay,
                         ::testing::Values(LOSS_CASE{"WindowClose", BY_WINDOWCLOSE, ON_TITLE},
                                           LOSS_CASE{"WindowKill", BY_WINDOWKILL, ON_TITLE},
                                           LOSS_CASE{"ServerKilled", BY_SERVER_KILLED, ON_TITLE}),
                         [](const ::testing::TestParamInfo<LOSS_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

// Moved, hidden and shown again, made larger and smaller: the game goes on
// drawing its picture and answering its close button with status 0.
class WindowChanges : public LostDisplay {};

TEST_P(WindowChanges, LeaveTheGameRunning) {
   X11_SESSION session;
   reach(&session, GetParam().screen);
   if (HasFatalFailure())
      return;
   std::string id = window_id(session.game_window);
   const std::vector<std::vector<std::string>> changes = {
       {"windowmove", id, "100", "60"},  {"windowunmap", "--sync", id},
       {"windowmap", "--sync", id},      {"windowsize", id, "700", "520"},
       {"windowsize", id, "320", "240"}, {"windowsize", id, "640", "480"},
       {"windowmove", id, "0", "0"}};
   // After each change the game draws its pointer where it is sent (inside
   // the smallest size), unless its window is hidden.
   for (const std::vector<std::string> &change : changes) {
      ASSERT_TRUE(xdotool(&session, change)) << change[0];
      if (change[0] != "windowunmap") {
         EXPECT_TRUE(pointer_settled(&session, 200, 150)) << "no frame after " << change[0];
      }
      ASSERT_TRUE(game_running(&session))
          << "after " << change[0] << ": " << describe_status(session.game_status);
   }
   EXPECT_TRUE(shows(&session, caption(EXIT_GAME_X, EXIT_GAME_Y, "Exit Game")))
       << "the picture is not back";
   send_close_request(&session, session.game_window);
   ASSERT_TRUE(game_wait_exit(&session, 10000)) << "the game did not end";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowChanges,
                         ::testing::Values(LOSS_CASE{"Title", 0, ON_TITLE},
                                           LOSS_CASE{"WhileCardsFly", 0, ON_PLAY_FLYING}),
                         [](const ::testing::TestParamInfo<LOSS_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

} // namespace

// quit_signals_test.cpp: a request to end, whether it comes before the game's handlers are back
// and waits for them or comes after, ends the frame loop at its next quit test; Ctrl-\ asks to
// end like the others, and a broken pipe asks nothing.
#include "headless/headless.h"
#include "headless/play.h"
#include "places.h"
#include "platform/quit_signals.h"
#include "support/fresh_game.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

struct SIGNAL_CASE {
   int number;
   bool held; // raised while the library starts, before the game's handlers are back
};

std::string case_name(const SIGNAL_CASE &c) {
   return std::string(sigabbrev_np(c.number)) + (c.held ? "Held" : "Caught");
}

// How gtest shows a case in a failure.
void PrintTo(const SIGNAL_CASE &c, std::ostream *os) {
   *os << case_name(c);
}

class QuitSignal : public ::testing::TestWithParam<SIGNAL_CASE> {};

// In a child process, since the flag stays set. The game's order: requests held from the
// start, the library started (with handlers of its own), then the game's handlers back. A held
// request neither ends the process nor sets the flag, and the frames go on; once the handlers
// are back it sets the flag, as a request that comes then does, and neither ends the process.
// The quit test of the next frame sees it and the frame finishes: it arms "Exit Game" after.
TEST_P(QuitSignal, EndsTheLoopAtTheNextQuitTest) {
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   SIGNAL_CASE c = GetParam();
   EXPECT_EXIT(
       {
          static GAME_STATE state;
          if (c.held)
             hold_quit_requests();
          if (!headless_start())
             exit(5);
          fresh_game(&state, 7, SCREEN_TITLE);
          if (c.held)
             raise(c.number);
          else
             catch_quit_requests();
          headless_frame(&state, NULL, EXIT_GAME_X, EXIT_GAME_Y, 1);
          if (state.quit || quit_requested())
             exit(2);
          if (c.held)
             catch_quit_requests();
          else
             raise(c.number);
          if (!quit_requested())
             exit(3);
          raise(c.number);
          headless_frame(&state, NULL, EXIT_GAME_X, EXIT_GAME_Y, 1);
          exit(state.quit == 1 && state.exit_armed == 1 ? 0 : 4);
       },
       ::testing::ExitedWithCode(0), "");
}

const SIGNAL_CASE SIGNAL_CASES[] = {
    {SIGTERM, true},  {SIGINT, true},  {SIGHUP, true},  {SIGQUIT, true},
    {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGQUIT, false},
};

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::ValuesIn(SIGNAL_CASES),
                         [](const ::testing::TestParamInfo<SIGNAL_CASE> &i) {
                            return case_name(i.param);
                         });

TEST(QuitSignals, ABrokenPipeNeitherEndsTheProgramNorAsksToQuit) {
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(
       {
          catch_quit_requests();
          raise(SIGPIPE);
          exit(quit_requested() ? 2 : 0);
       },
       ::testing::ExitedWithCode(0), "");
}

} // namespace

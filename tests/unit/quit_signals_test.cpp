// quit_signals_test.cpp: requests to end that come before the game's handlers
// are back wait for them, and Ctrl-\ asks to end like the others.
#include "platform/quit_signals.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <string>

namespace {

class HeldQuitSignal : public ::testing::TestWithParam<int> {};

// In a child process, since the flag stays set. While held, the signal
// neither ends the process nor sets the flag; once caught it sets the flag
// and the process goes on.
TEST_P(HeldQuitSignal, WaitsUntilTheHandlersAreBack) {
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   int number = GetParam();
   EXPECT_EXIT(
       {
          hold_quit_requests();
          raise(number);
          if (quit_requested())
             exit(2);
          catch_quit_requests();
          if (!quit_requested())
             exit(3);
          raise(number);
          exit(0);
       },
       ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, HeldQuitSignal,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int> &i) {
                            return std::string(sigabbrev_np(i.param));
                         });

} // namespace

// signal_dispositions_e2e_test.cpp: a quit signal the game was started with
// ignored (nohup, a shell's background job) stays ignored, and the game goes
// on when it comes; the quit signals not ignored still end it as Esc does. A
// crash signal is the default action's once the game runs: the library's
// handlers, which shut it down inside the signal, are gone.
#include "x11_session.h"
#include "places.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <vector>

namespace {

struct IGNORED_CASE {
   const char *name;
   std::vector<std::string> wrapper; // starts the game with the signal ignored
   int ignored;
   int sent;
};

void PrintTo(const IGNORED_CASE &c, std::ostream *out) {
   *out << c.name;
}

// A shell that ignores the signal (trap ''), which the program it execs keeps.
std::vector<std::string> ignoring(const char *name) {
   return {"/bin/sh", "-c", std::string("trap '' ") + name + "; exec \"$0\""};
}

const IGNORED_CASE CASES[] = {
    {"NohupSighup", {"/usr/bin/nohup"}, SIGHUP, SIGHUP},
    {"IgnoredSigint", ignoring("INT"), SIGINT, SIGINT},
    {"IgnoredSigquit", ignoring("QUIT"), SIGQUIT, SIGQUIT},
    {"IgnoredSigterm", ignoring("TERM"), SIGTERM, SIGTERM},
    {"IgnoredSigintAndSigtermEnds", ignoring("INT"), SIGINT, SIGTERM},
};

class IgnoredSignals : public ::testing::TestWithParam<IGNORED_CASE> {
 protected:
   X11_SESSION session;
};

TEST_P(IgnoredSignals, StayIgnoredAndTheOthersEndTheGame) {
   const IGNORED_CASE &c = GetParam();
   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   options.wrapper = c.wrapper;
   ASSERT_TRUE(game_start(&session, options));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   ASSERT_TRUE(pointer_settled(&session, PARK_X, PARK_Y));
   ASSERT_TRUE(game_running(&session));
   unsigned long long bit = 1ULL << (c.ignored - 1);
   EXPECT_EQ(process_signal_mask(session.game_pid, "SigIgn") & bit, bit)
       << "SigIgn " << std::hex << process_signal_mask(session.game_pid, "SigIgn");
   ASSERT_EQ(kill(session.game_pid, c.sent), 0);
   if (c.sent != c.ignored) {
      // As Esc ends it.
      ASSERT_TRUE(game_wait_exit(&session, 30000)) << game_threads(&session);
      EXPECT_TRUE(exited_with(session.game_status, 0));
      return;
   }
   // An ignored signal is dropped as it is sent. The game goes on: it draws
   // two frames more with the pointer nudged, and is still there.
   ASSERT_TRUE(pointer_settled(&session, PARK_X, PARK_Y));
   ASSERT_TRUE(game_running(&session)) << describe_status(session.game_status);
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << game_threads(&session);
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignals, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<IGNORED_CASE> &i) {
                            return std::string(i.param.name);
                         });

// Where no sanitizer catches them, the crash signals keep the default
// action: none is caught, and one sent ends the game by that signal.
TEST(CrashSignals, EndTheRunningGameByTheirDefaultAction) {
#if defined(__SANITIZE_ADDRESS__)
   GTEST_SKIP() << "the sanitizers catch SIGSEGV, SIGBUS and SIGFPE themselves";
#endif
   const int crashes[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   for (int number : crashes) {
      SCOPED_TRACE(sigabbrev_np(number));
      ASSERT_TRUE(game_start(&session, GAME_OPTIONS()));
      ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
      ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
      ASSERT_TRUE(pointer_settled(&session, PARK_X, PARK_Y));
      unsigned long long caught = process_signal_mask(session.game_pid, "SigCgt");
      for (int c : crashes)
         EXPECT_EQ(caught & (1ULL << (c - 1)), 0ULL) << sigabbrev_np(c) << " is caught";
      ASSERT_EQ(kill(session.game_pid, number), 0);
      ASSERT_TRUE(game_wait_exit(&session, 30000)) << game_threads(&session);
      EXPECT_TRUE(killed_by(session.game_status, number));
      std::string err = read_text_file(session.folder + "/stderr.txt");
      EXPECT_EQ(err.find("Shutting down"), std::string::npos) << err;
      game_stop(&session);
   }
}

} // namespace

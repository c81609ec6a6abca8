// descriptors_e2e_test.cpp: the real game started with standard input,
// output or error closed still starts and plays, and a start-up failure
// still shows its message and ends with status 1.
#include "x11_session.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct CLOSED_CASE {
   const char *name;
   const char *closing; // the shell's redirections that close them
   int data;            // DATA_REAL: the game starts; DATA_MISSING: its message shows
};

void PrintTo(const CLOSED_CASE &c, std::ostream *out) {
   *out << c.name;
}

class ClosedDescriptors : public ::testing::TestWithParam<CLOSED_CASE> {
 protected:
   X11_SESSION session;
};

TEST_P(ClosedDescriptors, NeitherHangNorLoseTheMessage) {
   const CLOSED_CASE &c = GetParam();
   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   options.data = c.data;
   options.stand_in_xmessage = true;
   // The shell closes them and then becomes the game.
   options.wrapper = {"/bin/sh", "-c", std::string("exec \"$0\" ") + c.closing};
   ASSERT_TRUE(game_start(&session, options));

   if (c.data == DATA_REAL) {
      ASSERT_TRUE(wait_game_window(&session, 60000))
          << "no window titled \"Tolvane\"; the game " << describe_status(session.game_status);
      ASSERT_TRUE(press_key(&session, "Escape"));
      ASSERT_TRUE(game_wait_exit(&session, 30000)) << "Esc did not end the game";
      EXPECT_TRUE(exited_with(session.game_status, 0));
      return;
   }
   std::string args;
   ASSERT_TRUE(wait_message(&session, 60000, &args)) << game_threads(&session);
   EXPECT_NE(args.find("[Error Loading data.dat\n]"), std::string::npos)
       << "message: " << args << "; the game " << describe_status(session.game_status) << " "
       << game_threads(&session);
   ASSERT_TRUE(release_message(&session));
   ASSERT_TRUE(game_wait_exit(&session, 30000))
       << "the game did not end after the message: " << game_threads(&session);
   EXPECT_TRUE(exited_with(session.game_status, 1));
}

// The system hands out the lowest free descriptor, so after "<&-" the first thing the game opens
// becomes descriptor 0.
const CLOSED_CASE CASES[] = {
    {"StandardInputClosedStarts", "<&-", DATA_REAL},
    {"StandardOutputClosedStarts", ">&-", DATA_REAL},
    {"StandardErrorClosedStarts", "2>&-", DATA_REAL},
    {"AllThreeClosedStarts", "<&- >&- 2>&-", DATA_REAL},
    {"StandardInputClosedShowsTheMessage", "<&-", DATA_MISSING},
    {"StandardOutputClosedShowsTheMessage", ">&-", DATA_MISSING},
    {"StandardErrorClosedShowsTheMessage", "2>&-", DATA_MISSING},
    {"AllThreeClosedShowTheMessage", "<&- >&- 2>&-", DATA_MISSING},
};

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedDescriptors, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<CLOSED_CASE> &i) {
                            return std::string(i.param.name);
                         });

} // namespace

// ctrl_alt_end_e2e_test.cpp: the library's Ctrl+Alt+End chord does not end
// the game; Esc still does.
#include "played_game.h"

namespace {

class CtrlAltEnd : public PLAYED_GAME {};

TEST_F(CtrlAltEnd, LeavesTheGameRunning) {
   start(1);
   if (HasFatalFailure())
      return;
   ASSERT_TRUE(xdotool(&session, {"key", "ctrl+alt+End"}));
   // Then the game has run whole frames since the chord.
   ASSERT_TRUE(pointer_settled(&session, PARK_X, PARK_Y));
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   expect_screen("after-the-chord", {{"table", table()}});
   EXPECT_TRUE(game_running(&session)) << describe_status(session.game_status);
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "Esc did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

} // namespace

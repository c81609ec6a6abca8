// sandbox_e2e_test.cpp: the real game in a private IPC namespace, as
// containers and sandboxes start it, where the X server cannot attach the
// game's shared memory: it starts without it and plays.
#include "played_game.h"

namespace {

class Sandbox : public PLAYED_GAME {};

TEST_F(Sandbox, APrivateIpcNamespaceStartsAndPlays) {
   GAME_OPTIONS options;
   options.wrapper = unshare_command({"--ipc"});
   std::string why;
   if (!wrapper_runs(options.wrapper, &why))
      GTEST_SKIP() << "this machine gives the game no namespace of its own here: " << why;
   start(1, options);
   if (HasFatalFailure())
      return;
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
   tally.stock_draw();
   expect_screen("sandboxed-draw", {{"table", table()}, {"status", status(0)}});
   expect_tally();
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "Esc did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

} // namespace

// tap_e2e_test.cpp: mouse presses let go at once, as on a quick tap or a busy machine, each count.
#include "played_game.h"

namespace {

// Each tap's press and release reach the game together, between two of its
// frames; the headless game beside it plays ordinary clicks.
class Taps : public PLAYED_GAME {
 protected:
   void tap(int x, int y) {
      ASSERT_TRUE(tap_at(&session, x, y)) << "xdotool failed";
      sim_click(&sim, x, y);
   }
};

TEST_F(Taps, ATapOnPlayNowStartsTheGame) {
   start(1);
   if (HasFatalFailure())
      return;
   tap(PLAY_NOW_X, PLAY_NOW_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   expect_screen("tapped-play-now", {{"table", table()}, {"status", status(0)}});
}

TEST_F(Taps, AHeldClickTurnsOneCardAndTwentyTapsTurnTwenty) {
   start(1);
   if (HasFatalFailure())
      return;
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   expect_screen("1-deal", {{"table", table()}});

   // Not two cards: the press and the release each reach the game once.
   both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
   tally.stock_draw();
   expect_screen("2-held-click", {{"table", table()}, {"status", status(0)}});
   expect_tally();

   for (int i = 0; i < 20 && !HasFatalFailure(); i++) {
      tap(STOCK_CLICK_X, STOCK_CLICK_Y);
      tally.stock_draw();
   }
   expect_screen("3-twenty-taps", {{"table", table()}, {"status", status(0)}});
   expect_tally();
}

} // namespace

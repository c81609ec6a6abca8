// tap_e2e_test.cpp: mouse presses let go at once, as on a quick tap or a busy machine, each count.
#include "played_game.h"

namespace {

class Taps : public PLAYED_GAME {};

// Each tap's press and release reach the game together, between two of its
// frames; the headless game beside it plays ordinary clicks.
TEST_F(Taps, ATapStartsTheGameTwentyTapsTurnTwentyCardsAHeldClickActsOnce) {
   start(1);
   if (HasFatalFailure())
      return;

   ASSERT_TRUE(tap_at(&session, PLAY_NOW_X, PLAY_NOW_Y));
   sim_click(&sim, PLAY_NOW_X, PLAY_NOW_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   expect_screen("1-tapped-play-now", {{"table", table()}, {"status", status(0)}});

   // A held click turns one card, not two.
   both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
   tally.stock_draw();
   expect_screen("2-held-click", {{"table", table()}, {"status", status(0)}});
   expect_tally();

   for (int i = 0; i < 20; i++) {
      ASSERT_TRUE(tap_at(&session, STOCK_CLICK_X, STOCK_CLICK_Y));
      sim_click(&sim, STOCK_CLICK_X, STOCK_CLICK_Y);
      tally.stock_draw();
   }
   expect_screen("3-twenty-taps", {{"table", table()}, {"status", status(0)}});
   expect_tally();
}

} // namespace

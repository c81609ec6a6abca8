// unmap_e2e_test.cpp: a button held while the window is unmapped lets go
// elsewhere, and the game never sees that release; the next click must
// still act.
#include "played_game.h"
#include <string>

namespace {

class Unmap : public PLAYED_GAME {
 protected:
   bool window_shown(bool shown) {
      std::string id = std::to_string(session.game_window);
      return xdotool(&session, {shown ? "windowmap" : "windowunmap", "--sync", id});
   }
};

TEST_F(Unmap, AReleaseLostToAnUnmapDoesNotSwallowTheNextClick) {
   start(1);
   if (HasFatalFailure())
      return;
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   // A press on the stock that draws a card; the window goes while it is held,
   // and the button is let go with nothing of the game under the pointer.
   ASSERT_TRUE(move_pointer(&session, STOCK_CLICK_X, STOCK_CLICK_Y));
   ASSERT_TRUE(left_button(&session, true));
   ASSERT_TRUE(pointer_settled(&session, STOCK_CLICK_X, STOCK_CLICK_Y));
   ASSERT_TRUE(window_shown(false));
   ASSERT_TRUE(left_button(&session, false));
   ASSERT_TRUE(window_shown(true));
   sim_click(&sim, STOCK_CLICK_X, STOCK_CLICK_Y);
   tally.stock_draw();
   // The next click draws the next card.
   both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
   tally.stock_draw();
   expect_screen("after-unmap", {{"table", table()}, {"status", status(0)}});
   expect_tally();
}

} // namespace

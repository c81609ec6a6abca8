// keys_e2e_test.cpp: every press of the A key switches animations in the real game, however short.
#include "played_game.h"

namespace {

class KeyTaps : public PLAYED_GAME {
 protected:
   // A stock draw, and whether its card was seen flying: shortly after the
   // click a flying card is still on its way (a flight takes 51 frames), a
   // card moved without animation already lies on the waste.
   bool stock_draw_flies(const char *moment) {
      both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
      WINDOW_PICTURE picture;
      EXPECT_TRUE(window_picture(&session, session.game_window, &picture));
      sim_settle(&sim);
      clear_bitmap(expected);
      draw_expected_card(expected, datafile, sim.cards[WASTE_POS]);
      bool flying = picture_mismatches(picture, expected, 0, 0, 639, 479, true) != 0;
      // Landed before the next draw.
      expect_screen(moment, {{"waste", waste_card()}});
      return flying;
   }
};

// xdotool's keydown and keyup back to back: a press far shorter than a frame.
TEST_F(KeyTaps, EveryTapShorterThanAFrameSwitchesAnimationsAndAHoldSwitchesOnce) {
   start(1);
   if (HasFatalFailure())
      return;
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   bool flew = stock_draw_flies("animated");
   ASSERT_TRUE(flew) << "animations are on at the start";

   // Each tap must turn the next draw from flying to landing at once or back.
   const int taps = 20;
   int switched = 0;
   std::string missed;
   for (int tap = 1; tap <= taps; tap++) {
      ASSERT_TRUE(xdotool(&session, {"keydown", "a", "keyup", "a"}));
      sim.animate = !sim.animate;
      bool flies = stock_draw_flies(("tap-" + std::to_string(tap)).c_str());
      if (HasFatalFailure())
         return;
      if (flies != flew)
         switched++;
      else
         missed += " " + std::to_string(tap);
      flew = flies;
      sim.animate = flies;
   }
   EXPECT_EQ(switched, taps) << "taps not seen:" << missed;

   // Held for a second, past the keyboard's repeat delay: one switch.
   ASSERT_TRUE(xdotool(&session, {"keydown", "a", "sleep", "1", "keyup", "a"}));
   sim.animate = !sim.animate;
   EXPECT_NE(stock_draw_flies("held"), flew)
       << "holding A switched animations an even number of times";
}

} // namespace

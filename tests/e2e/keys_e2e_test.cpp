// keys_e2e_test.cpp: every press of the A key switches animations in the real game, however short.
#include "played_game.h"
#include <time.h>

namespace {

class KeyTaps : public PLAYED_GAME {
 protected:
   // A stock draw, and whether its card flew: the button is held on the
   // stock while the waste is watched. A card moved without animation covers
   // the old waste top within a frame or two; a flying card needs 51 frames
   // (0.85 s), and until it nears the waste the old top still shows: the
   // first stock card, the nearest, starts to cover it after some 15 steps
   // (a quarter of a second), later ones after more. So the old top seen later than
   // FLIGHT_SEEN_MS after the press, midway between the two, means a flight;
   // a late look can only miss that, never make it up.
   bool stock_draw_flies(const char *moment) {
      enum { FLIGHT_SEEN_MS = 150, WATCH_MS = 1200 };
      clear_bitmap(expected);
      draw_expected_card(expected, datafile, sim.cards[WASTE_POS]);
      EXPECT_TRUE(
          xdotool(&session, {"mousemove", std::to_string(STOCK_CLICK_X),
                             std::to_string(STOCK_CLICK_Y), "sleep", "0.05", "mousedown", "1"}));
      long pressed = now_ms(), old_top_seen = -1;
      WINDOW_PICTURE picture;
      while (now_ms() - pressed < WATCH_MS) {
         if (window_picture(&session, session.game_window, &picture) &&
             picture_mismatches(picture, expected, 0, 0, 639, 479, true) == 0)
            old_top_seen = now_ms() - pressed;
         sleep_ms(10);
      }
      EXPECT_TRUE(left_button(&session, false));
      sim_click(&sim, STOCK_CLICK_X, STOCK_CLICK_Y);
      // Landed before the next draw.
      expect_screen(moment, {{"waste", waste_card()}});
      last_old_top_seen = old_top_seen;
      return old_top_seen > FLIGHT_SEEN_MS;
   }

   long last_old_top_seen = -1; // ms after the press, -1: never

   static long now_ms() {
      struct timespec now;
      clock_gettime(CLOCK_MONOTONIC, &now);
      return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
   }
};

// xdotool's keydown and keyup back to back: a press far shorter than a frame.
TEST_F(KeyTaps, EveryTapShorterThanAFrameSwitchesAnimationsAndAHoldSwitchesOnce) {
   start(1);
   if (HasFatalFailure())
      return;
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   expect_screen("play", {{"table", table()}});
   bool flew = stock_draw_flies("animated");
   ASSERT_TRUE(flew) << "animations are on at the start; the old waste top was last seen "
                     << last_old_top_seen << " ms after the press";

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
         missed += " " + std::to_string(tap) + " (" + std::to_string(last_old_top_seen) + " ms)";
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

// keys_e2e_test.cpp: every press of the A key switches animations in the real game, however short.
#include "played_game.h"
#include "places.h"
#include <algorithm>

namespace {

class KeyTaps : public PLAYED_GAME {
 protected:
   // A stock draw, and whether its card flew. The stock's top card lies left
   // of the waste with a strip of bare table between them; a card moved
   // without animation leaves that strip bare, a flying one crosses it for
   // most of its 51 frames. So first the table must show every card where
   // it rests (a key pressed during a flight lands the card at once), then
   // after the draw the window is watched until the drawn card lies on the
   // waste or the strip shows anything else than bare table: a flight.
   bool stock_draw_flies(const char *moment) {
      int card_w = catalogue_bitmap(datafile, DAT_CARD_BACK)->w;
      int stock_y = TABLE_ORIGIN_Y + STOCK_FIRST_TABLE_Y, waste_x = TABLE_ORIGIN_X + WASTE_TABLE_X;
      int strip_x = 0;
      for (int p = 0; p < CARD_COUNT; p++) {
         int x, y;
         card_rest_place(sim.cards[p], &x, &y);
         if (y == stock_y && x < waste_x)
            strip_x = std::max(strip_x, x + card_w);
      }
      EXPECT_LT(strip_x, waste_x - 4) << "no bare strip beside the stock";
      draw_expected_table(expected, datafile, sim.cards);
      EXPECT_EQ(wait_for_picture(
                    &session, session.game_window, 30000,
                    [&](const WINDOW_PICTURE &p) { return table_inside_mismatches(p, expected); },
                    nullptr, 0),
                0)
          << moment << ": the last drawn card never lay on the waste";
      EXPECT_TRUE(tap_at(&session, STOCK_CLICK_X, STOCK_CLICK_Y) &&
                  move_pointer(&session, PARK_X, PARK_Y));
      sim_click(&sim, STOCK_CLICK_X, STOCK_CLICK_Y);
      sim_settle(&sim);
      BITMAP *after = create_bitmap_ex(8, 640, 480);
      draw_expected_table(after, datafile, sim.cards);
      bool crossed = false;
      bool seen = wait_for_picture(
                      &session, session.game_window, 30000,
                      [&](const WINDOW_PICTURE &p) {
                         crossed = picture_mismatches(p, expected, strip_x, stock_y + 10,
                                                      waste_x - 1, stock_y + 60, false) > 0;
                         return crossed ? 0 : table_inside_mismatches(p, after);
                      },
                      nullptr, 0) == 0;
      destroy_bitmap(after);
      EXPECT_TRUE(seen) << moment << ": the drawn card neither flew nor lay on the waste";
      screenshot(&session, moment);
      return crossed;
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
   ASSERT_TRUE(flew) << "animations are on at the start";

   // Each tap must turn the next draw from flying to landing at once or back.
   // The game switches after it handles a frame's clicks, so a tap read in the
   // same frame as the click after it would switch only the draw after that:
   // each waits until a later frame has drawn the pointer.
   const int taps = 20;
   int switched = 0;
   std::string missed;
   for (int tap = 1; tap <= taps; tap++) {
      ASSERT_TRUE(xdotool(&session, {"keydown", "a", "keyup", "a"}) &&
                  pointer_settled(&session, PARK_X, PARK_Y));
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
   ASSERT_TRUE(xdotool(&session, {"keydown", "a", "sleep", "1", "keyup", "a"}) &&
               pointer_settled(&session, PARK_X, PARK_Y));
   sim.animate = !sim.animate;
   EXPECT_NE(stock_draw_flies("held"), flew)
       << "holding A switched animations an even number of times";
   expect_screen("landed", {{"table", table()}});
}

// Two keyboard layouts, one group each, the group active when the game
// starts and the one made active once the table shows.
struct LAYOUT_CASE {
   const char *name;
   const char *layouts;
   int start_group, play_group;
};

void PrintTo(const LAYOUT_CASE &c, std::ostream *out) {
   *out << c.name;
}

class LayoutKeys : public KeyTaps, public ::testing::WithParamInterface<LAYOUT_CASE> {
 protected:
   // A key pressed by its keycode in the active group, then a frame.
   bool press(int keycode) {
      return press_keycode(&session, keycode) && pointer_settled(&session, PARK_X, PARK_Y);
   }
};

// The key that types "a" in the active group switches animations; the one
// that types "a" in the other group types something else now and does not.
TEST_P(LayoutKeys, TheKeyThatTypesAInTheActiveGroupSwitchesAnimations) {
   const LAYOUT_CASE &c = GetParam();
   ASSERT_TRUE(session_start(&session));
   ASSERT_TRUE(set_keyboard_layouts(&session, c.layouts));
   ASSERT_TRUE(lock_keyboard_group(&session, c.start_group));
   start(1);
   if (HasFatalFailure())
      return;
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   expect_screen("play", {{"table", table()}});
   ASSERT_TRUE(lock_keyboard_group(&session, c.play_group));
   int a_key = keycode_typing(&session, "a", c.play_group);
   int other_a_key = keycode_typing(&session, "a", 1 - c.play_group);
   ASSERT_NE(a_key, 0) << "no key types a in group " << c.play_group;
   ASSERT_NE(other_a_key, 0);
   ASSERT_NE(a_key, other_a_key) << "the layouts put a on the same key";

   ASSERT_TRUE(stock_draw_flies("animated")) << "animations are on at the start";
   ASSERT_TRUE(press(other_a_key));
   EXPECT_TRUE(stock_draw_flies("other-a")) << "the key that types a in the other group acted";
   sim.animate = true;
   ASSERT_TRUE(press(a_key));
   sim.animate = false;
   EXPECT_FALSE(stock_draw_flies("a")) << "the key that types a did not switch animations off";
   ASSERT_TRUE(press(a_key));
   sim.animate = true;
   EXPECT_TRUE(stock_draw_flies("a-again")) << "the key that types a did not switch them on";
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutKeys,
                         ::testing::Values(LAYOUT_CASE{"UsFrSecondFromTheStart", "us,fr", 1, 1},
                                           LAYOUT_CASE{"UsFrSwitchedToSecondInPlay", "us,fr", 0, 1},
                                           LAYOUT_CASE{"UsFrBackToFirstInPlay", "us,fr", 1, 0},
                                           LAYOUT_CASE{"FrUsSecondFromTheStart", "fr,us", 1, 1}),
                         [](const ::testing::TestParamInfo<LAYOUT_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

} // namespace

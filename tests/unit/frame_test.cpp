// frame_test.cpp: the input every screen shares: click latch, quitting,
// "Exit Game" and the A key, run through the real frame steps headless.
#include "headless/headless.h"
#include "headless/play.h"
#include "places.h"
#include "shell/frame.h"
#include "platform/key_presses.h"
#include "support/fresh_game.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class FrameTest : public ::testing::Test {
 protected:
   GAME_STATE state;

   void SetUp() override {
      ASSERT_NE(headless_start(), nullptr);
      close_requested.store(0);
      fresh_game(&state, 7, SCREEN_TITLE);
   }
   void TearDown() override {
      labels_flush(&state.labels);
      close_requested.store(0);
      headless_release_keys();
      keyboard_lowlevel_callback = NULL;
   }

   void frame(int x, int y, int buttons) { headless_frame(&state, NULL, x, y, buttons); }
};

// Screen places: "Exit Game" covers EXIT_GAME_RECT (places.txt) exactly.
struct POINT_CASE {
   int x, y, armed;
};

TEST_F(FrameTest, ExitGameArmsOnItsEdgePixelsOnly) {
   const PLACE_RECT &r = EXIT_GAME_RECT;
   const POINT_CASE cases[] = {
       {r.x1, r.y1, 1},
       {r.x2, r.y1, 1},
       {r.x1, r.y2, 1},
       {r.x2, r.y2, 1},
       {EXIT_GAME_X, EXIT_GAME_Y, 1},
       {r.x1 - 1, EXIT_GAME_Y, 0},
       {r.x2 + 1, EXIT_GAME_Y, 0},
       {EXIT_GAME_X, r.y1 - 1, 0},
       {EXIT_GAME_X, r.y2 + 1, 0},
   };
   for (const POINT_CASE &c : cases) {
      state.exit_armed = 0;
      frame(c.x, c.y, 1);
      EXPECT_EQ(state.exit_armed, c.armed) << "at (" << c.x << ", " << c.y << ")";
      EXPECT_EQ(state.quit, 0);
      frame(300, 10, 1); // held elsewhere: disarmed, and nothing is released
      EXPECT_EQ(state.exit_armed, 0);
   }
}

// Presses and releases on and off "Exit Game", frame by frame: what each
// frame leaves armed, latched and quitting. (120, 410) lies beside it.
TEST_F(FrameTest, ExitGameActsOnALeftReleaseOverItAlone) {
   enum { EX = EXIT_GAME_X, EY = EXIT_GAME_Y };
   struct STEP {
      int x, y, buttons;
      int armed, latch, quit; // after the frame
   };
   struct SCRIPT {
      const char *name;
      int latch; // a press already acted on the table
      std::vector<STEP> steps;
   };
   const SCRIPT scripts[] = {
       {"released over it", 0, {{EX, EY, 1, 1, 0, 0}, {EX, EY, 0, 0, 0, 1}}},
       {"slid off before the release, then back on",
        0,
        {{EX, EY, 1, 1, 0, 0},
         {120, 410, 1, 0, 0, 0},
         {120, 410, 0, 0, 0, 0},
         {EX, EY, 1, 1, 0, 0},
         {120, 410, 1, 0, 0, 0},
         {EX, EY, 1, 1, 0, 0},
         {EX, EY, 0, 0, 0, 1}}},
       {"the right button", 0, {{EX, EY, 2, 0, 0, 0}, {EX, EY, 0, 0, 0, 0}}},
       {"a press that acted on the table", 1, {{EX, EY, 1, 0, 1, 0}, {EX, EY, 0, 0, 0, 0}}},
   };
   for (const SCRIPT &script : scripts) {
      fresh_game(&state, 7, SCREEN_TITLE);
      state.click_latch = script.latch;
      int n = 0;
      for (const STEP &step : script.steps) {
         frame(step.x, step.y, step.buttons);
         n++;
         EXPECT_EQ(state.exit_armed, step.armed) << script.name << ", frame " << n;
         EXPECT_EQ(state.click_latch, step.latch) << script.name << ", frame " << n;
         EXPECT_EQ(state.quit, step.quit) << script.name << ", frame " << n;
      }
   }
}

TEST_F(FrameTest, LatchClearsOnlyInAFrameWithEveryButtonUp) {
   state.click_latch = 1;
   frame(300, 10, 1);
   EXPECT_EQ(state.click_latch, 1);
   frame(300, 10, 2); // left let go, right still held
   EXPECT_EQ(state.click_latch, 1);
   frame(300, 10, 4);
   EXPECT_EQ(state.click_latch, 1);
   frame(300, 10, 0);
   EXPECT_EQ(state.click_latch, 0);
}

TEST_F(FrameTest, EscQuitsOnEveryScreen) {
   for (int screen : {SCREEN_TITLE, SCREEN_PLAY, SCREEN_ROUND_OVER, SCREEN_GAME_OVER}) {
      state.screen = screen;
      state.quit = 0;
      simulate_keypress(KEY_ESC << 8);
      frame(600, 20, 0);
      EXPECT_EQ(state.quit, 1) << "screen " << screen;
      EXPECT_FALSE(keypressed());
   }
}

TEST_F(FrameTest, OtherKeysAreDroppedOnePerFrame) {
   const int others = 5;
   for (int i = 0; i < others; i++)
      simulate_keypress((KEY_X << 8) | 'x');
   simulate_keypress(KEY_ESC << 8);
   for (int f = 1; f <= others; f++) {
      frame(600, 20, 0);
      EXPECT_EQ(state.quit, 0) << "frame " << f;
   }
   frame(600, 20, 0);
   EXPECT_EQ(state.quit, 1);
}

TEST_F(FrameTest, AKeySwitchesAnimationsOncePerPress) {
   ASSERT_EQ(state.animate, 1);
   // Held for seven frames: one switch, in the frame it went down.
   key[KEY_A] = 1;
   frame(600, 20, 0);
   EXPECT_EQ(state.animate, 0);
   for (int f = 0; f < 6; f++)
      frame(600, 20, 0);
   EXPECT_EQ(state.animate, 0);
   key[KEY_A] = 0;
   frame(600, 20, 0);
   EXPECT_EQ(state.animate, 0);
   key[KEY_A] = 1;
   frame(600, 20, 0);
   EXPECT_EQ(state.animate, 1);
   key[KEY_A] = 0;
   frame(600, 20, 0);
   EXPECT_EQ(state.animate, 1);
}

TEST_F(FrameTest, QuitLetsTheFrameFinish) {
   // The frame that sees Esc still credits a landing label and arms the
   // exit button; the loop ends only before the next frame.
   labels_add(&state.labels, 100, 100, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 40);
   for (int f = 0; f < 50; f++)
      frame(600, 20, 0);
   EXPECT_EQ(state.score, 0);
   simulate_keypress(KEY_ESC << 8);
   frame(EXIT_GAME_X, EXIT_GAME_Y, 1);
   EXPECT_EQ(state.quit, 1);
   EXPECT_EQ(state.score, 40);
   EXPECT_EQ(state.exit_armed, 1);
}

// What the keyboard driver reports between two frames: scancodes, a release
// with bit 7 set, a held key repeating its press.
struct KEY_EVENTS_CASE {
   const char *name;
   std::vector<int> events;
   int switched; // animate differs from before the frame
};

TEST_F(FrameTest, AKeyPressesCountedByTheDriverSwitchOnceEach) {
   const int up = KEY_A | 0x80;
   const KEY_EVENTS_CASE cases[] = {
       {"a tap shorter than a frame", {KEY_A, up}, 1},
       {"two taps in one frame", {KEY_A, up, KEY_A, up}, 0},
       {"three taps in one frame", {KEY_A, up, KEY_A, up, KEY_A, up}, 1},
       {"a press still held", {KEY_A}, 1},
       {"a held key repeating", {KEY_A, KEY_A, KEY_A, KEY_A}, 1},
       {"another key", {KEY_B, KEY_B | 0x80}, 0},
       {"nothing", {}, 0},
   };
   count_key_presses();
   for (const KEY_EVENTS_CASE &c : cases) {
      int before = state.animate;
      for (int event : c.events)
         keyboard_lowlevel_callback(event);
      frame(600, 20, 0);
      EXPECT_EQ(state.animate != before, c.switched != 0) << c.name;
      // Held on, repeating, over the next frames: no further switch.
      int after = state.animate;
      for (int f = 0; f < 3; f++) {
         if (!c.events.empty() && c.events.back() == KEY_A)
            keyboard_lowlevel_callback(KEY_A);
         frame(600, 20, 0);
      }
      EXPECT_EQ(state.animate, after) << c.name << ", the frames after";
      keyboard_lowlevel_callback(up);
      frame(600, 20, 0);
      EXPECT_EQ(state.animate, after) << c.name << ", let go";
   }
}

TEST_F(FrameTest, WithTheDriverCountingKeyDownAloneSwitchesNothing) {
   // key[] and the driver's count report the same press; only the count is read.
   count_key_presses();
   keyboard_lowlevel_callback(KEY_A);
   key[KEY_A] = 1;
   frame(600, 20, 0);
   EXPECT_EQ(state.animate, 0);
   key[KEY_A] = 0;
   keyboard_lowlevel_callback(KEY_A | 0x80);
   frame(600, 20, 0);
   key[KEY_A] = 1;
   frame(600, 20, 0);
   EXPECT_EQ(state.animate, 0);
}

} // namespace

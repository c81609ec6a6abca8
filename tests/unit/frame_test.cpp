// frame_test.cpp: the input every screen shares: click latch, quitting,
// "Exit Game" and the A key, run through the real frame steps headless.
#include "headless/fresh_game.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "places.h"
#include "shell/frame.h"
#include <gtest/gtest.h>
#include <thread>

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

TEST_F(FrameTest, ExitGameQuitsOnReleaseOverIt) {
   frame(EXIT_GAME_X, EXIT_GAME_Y, 1);
   EXPECT_EQ(state.quit, 0);
   frame(EXIT_GAME_X, EXIT_GAME_Y, 0);
   EXPECT_EQ(state.quit, 1);
}

TEST_F(FrameTest, ExitGameSlidOffBeforeReleaseDoesNothing) {
   frame(EXIT_GAME_X, EXIT_GAME_Y, 1);
   frame(120, 410, 1);
   frame(120, 410, 0);
   EXPECT_EQ(state.quit, 0);
   // Sliding back on before the release arms it again.
   frame(EXIT_GAME_X, EXIT_GAME_Y, 1);
   frame(120, 410, 1);
   frame(EXIT_GAME_X, EXIT_GAME_Y, 1);
   frame(EXIT_GAME_X, EXIT_GAME_Y, 0);
   EXPECT_EQ(state.quit, 1);
}

TEST_F(FrameTest, ExitGameIgnoresRightButtonAndALatchedPress) {
   frame(EXIT_GAME_X, EXIT_GAME_Y, 2);
   EXPECT_EQ(state.exit_armed, 0);
   frame(EXIT_GAME_X, EXIT_GAME_Y, 0);
   EXPECT_EQ(state.quit, 0);

   // A press that already acted on the table cannot arm it until all
   // buttons are up.
   state.click_latch = 1;
   frame(EXIT_GAME_X, EXIT_GAME_Y, 1);
   EXPECT_EQ(state.exit_armed, 0);
   frame(EXIT_GAME_X, EXIT_GAME_Y, 0);
   EXPECT_EQ(state.quit, 0);
   EXPECT_EQ(state.click_latch, 0);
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

TEST_F(FrameTest, CloseButtonFromAnotherThreadEndsTheLoopAtTheNextQuitTest) {
   frame(600, 20, 0);
   EXPECT_EQ(state.quit, 0);
   std::thread library_thread(on_close_button);
   library_thread.join();
   EXPECT_NE(close_requested.load(), 0);
   frame(600, 20, 0);
   EXPECT_EQ(state.quit, 1);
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

} // namespace

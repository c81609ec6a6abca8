// faults_test.cpp: the game under faults: score labels that cannot be
// allocated, a burst of typed keys ahead of Esc, and the close request
// arriving from another thread while frames run.
#include "shell/frame.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "support/run_points.h"
#include "support/tableau_count.h"
#include "support/test_alloc.h"
#include "support/fresh_game.h"
#include "support/greedy.h"
#include <atomic>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <thread>

namespace {

struct FAULT_CASE {
   const char *name;
   int fail_all;
   double chance; // of each allocation failing, when not all fail
};

class LabelFaults : public testing::TestWithParam<FAULT_CASE> {
 protected:
   GAME_STATE st;

   void SetUp() override {
      ASSERT_NE(headless_start(), nullptr);
      test_alloc_reset();
      close_requested.store(0);
      fresh_game(&st, 5, SCREEN_TITLE);
   }
   void TearDown() override {
      labels_flush(&st.labels);
      test_alloc_reset();
      headless_mouse(0, 0, 0);
   }
};

struct TALLY {
   int moves, peaks, rounds, games, made, dropped;
};

// Greedy play through several games; every frame the points that reached
// the score or are in flight must be exactly those of the labels that could
// be made, and the moves must happen whether or not their labels exist.
TEST_P(LabelFaults, MovesHappenAndOnlyTheLostLabelsPointsAreMissing) {
   const FAULT_CASE &c = GetParam();
   test_alloc_fail_all(c.fail_all);
   if (!c.fail_all)
      test_alloc_fail_randomly(c.chance, 77);
   TALLY t = {};
   for (int click = 0; click < 4000 && t.games < 6; click++) {
      int x, y;
      greedy_target(&st, &x, &y);
      for (int buttons : {1, 0}) {
         GAME_STATE b = st;
         int before_total = st.score + labels_pending(&st.labels);
         int attempts_before = test_alloc_attempts();
         headless_frame(&st, NULL, x, y, buttons);
         ASSERT_EQ(st.quit, 0);

         // Labels made in this frame have had one advance.
         int fresh = 0, fresh_points = 0, pending = 0, count = 0;
         for (const SCORE_LABEL *l = st.labels.head; l; l = l->next) {
            pending += l->points;
            count++;
            if (l->step == 1) {
               fresh++;
               fresh_points += l->points;
            }
         }
         ASSERT_EQ(labels_pending(&st.labels), pending);
         ASSERT_EQ(test_alloc_live(), count);
         int attempted = test_alloc_attempts() - attempts_before;
         int total = st.score + pending;

         if (b.screen == SCREEN_PLAY) {
            int moved = tableau_count(b) - tableau_count(st);
            int peak = st.peaks_cleared - b.peaks_cleared;
            int possible = 0;
            if (moved) {
               ASSERT_EQ(st.run, b.run + 1);
               possible = expected_run_value(st.run);
               if (peak)
                  possible += expected_peak_bonus(st.round, st.peaks_cleared);
               t.moves++;
               t.peaks += peak;
            }
            ASSERT_EQ(attempted, moved + peak);
            ASSERT_LE(fresh, attempted);
            // Each label made carries one of this move's amounts.
            for (const SCORE_LABEL *l = st.labels.head; l; l = l->next) {
               if (l->step == 1) {
                  ASSERT_TRUE(
                      l->points == expected_run_value(st.run) ||
                      (peak && l->points == expected_peak_bonus(st.round, st.peaks_cleared)))
                      << l->points;
               }
            }
            if (fresh == attempted) {
               ASSERT_EQ(fresh_points, possible);
            }
            ASSERT_EQ(total, before_total + fresh_points);
            t.made += fresh;
            t.dropped += attempted - fresh;
            if (st.screen == SCREEN_ROUND_OVER)
               t.rounds++;
         } else {
            ASSERT_EQ(attempted, 0);
            if (b.screen == SCREEN_ROUND_OVER && st.screen == SCREEN_PLAY) {
               // The settlement: both bonuses, the labels in flight credited.
               ASSERT_EQ(st.score, before_total + 1000 + 100 * (b.stock_end - 27));
               ASSERT_EQ(pending, 0);
            } else if (b.screen == SCREEN_GAME_OVER && st.screen == SCREEN_PLAY) {
               ASSERT_EQ(st.score, 0);
               ASSERT_EQ(pending, 0);
               t.games++;
            } else {
               ASSERT_EQ(total, before_total);
            }
         }
         if (c.fail_all) {
            ASSERT_EQ(count, 0) << "no label can exist";
         }
      }
   }
   labels_flush(&st.labels);
   labels_clear(&st.labels);
   EXPECT_EQ(test_alloc_live(), 0);

   printf("%s: %d moves, %d peak tops, %d rounds cleared, %d games; %d labels made, %d "
          "dropped\n",
          c.name, t.moves, t.peaks, t.rounds, t.games, t.made, t.dropped);
   EXPECT_EQ(t.games, 6);
   EXPECT_GT(t.rounds, 0);
   EXPECT_GT(t.dropped, 0);
   if (c.fail_all)
      EXPECT_EQ(t.made, 0);
   else
      EXPECT_GT(t.made, 0);
}

const FAULT_CASE FAULT_CASES[] = {
    {"every", 1, 0},
    {"one_in_ten", 0, 0.1},
    {"half", 0, 0.5},
};
INSTANTIATE_TEST_SUITE_P(Allocation, LabelFaults, testing::ValuesIn(FAULT_CASES),
                         [](const testing::TestParamInfo<FAULT_CASE> &i) {
                            return std::string(i.param.name);
                         });

class FrameFaults : public testing::Test {
 protected:
   GAME_STATE st;
   void SetUp() override {
      ASSERT_NE(headless_start(), nullptr);
      close_requested.store(0);
      fresh_game(&st, 11, SCREEN_PLAY);
   }
   void TearDown() override {
      labels_flush(&st.labels);
      close_requested.store(0);
      headless_release_keys();
   }
};

// The library's key buffer holds fewer than 64 keys, so a burst of 100
// typed at once would lose keys. The burst is kept real by typing 32 keys
// ahead and one more as each frame takes one; Esc follows the 100th.
TEST_F(FrameFaults, BurstOfAHundredKeysThenEscQuitsInFrame101) {
   const int codes[] = {KEY_X << 8 | 'x', KEY_SPACE << 8 | ' ', KEY_A << 8 | 'a',
                        KEY_ENTER << 8 | 13, KEY_F1 << 8};
   for (int screen : {SCREEN_TITLE, SCREEN_PLAY, SCREEN_ROUND_OVER, SCREEN_GAME_OVER}) {
      SCOPED_TRACE(screen);
      st.screen = screen;
      st.quit = 0;
      clear_keybuf();
      int typed = 0;
      for (; typed < 32; typed++)
         simulate_keypress(codes[typed % 5]);
      int frame = 0;
      while (!st.quit && frame < 200) {
         headless_frame(&st, NULL, 600, 20, 0);
         frame++;
         if (typed < 100)
            simulate_keypress(codes[typed++ % 5]);
         else if (typed == 100)
            simulate_keypress(KEY_ESC << 8 | 27), typed++;
      }
      EXPECT_EQ(frame, 101);
      EXPECT_FALSE(keypressed());
   }
}

// The library calls the close button's callback from a thread of its own,
// at any moment. Every frame that begins after the store must quit.
TEST_F(FrameFaults, CloseFromAnotherThreadEndsTheLoopAtTheNextQuitTest) {
   st.screen = SCREEN_PLAY;
   std::atomic<int> go{0}, stored{0};
   std::thread library([&] {
      while (!go.load())
         std::this_thread::yield();
      on_close_button();
      stored.store(1);
   });
   int frames = 0;
   while (!st.quit && frames < 10000000) {
      if (frames == 50)
         go.store(1);
      const int seen_before_frame = stored.load();
      headless_frame(&st, NULL, 600, 20, frames & 1);
      frames++;
      if (frames <= 50) {
         ASSERT_EQ(st.quit, 0) << "frame " << frames;
      }
      if (seen_before_frame) {
         ASSERT_EQ(st.quit, 1) << "a close stored before the frame began";
      }
   }
   library.join();
   EXPECT_EQ(st.quit, 1);
   EXPECT_GT(frames, 50);
}

} // namespace

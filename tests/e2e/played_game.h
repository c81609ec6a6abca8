// played_game.h: the real game in its window and the same game headless, side by side.
#pragma once
#include "greedy_play.h"
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "support/run_points.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The figures of the game worked out from the clicks alone, beside the
// headless game that runs the same clicks.
struct TALLY {
   int run = 0, score = 0, round = 1, peaks = 0, stock_end = 51;

   void card(int slot) {
      if (slot < 3) {
         peaks++;
         score += expected_peak_bonus(round, peaks);
      }
      run++;
      score += expected_run_value(run);
   }
   void stock_draw() {
      run = 0;
      stock_end--;
   }
};

class PLAYED_GAME : public ::testing::Test {
 protected:
   DATAFILE *datafile = nullptr;
   X11_SESSION session;
   std::unique_ptr<GAME_STATE> sim_record{new GAME_STATE()};
   GAME_STATE &sim = *sim_record; // the same game, headless
   BITMAP *expected = nullptr;
   TALLY tally;

   void SetUp() override {
      datafile = headless_start();
      ASSERT_NE(datafile, nullptr);
      expected = create_bitmap_ex(8, 640, 480);
   }
   void TearDown() override {
      sim_finish(&sim);
      if (expected)
         destroy_bitmap(expected);
   }

   // The game in its own display with time() fixed, its window up and
   // taking mouse input, and the same game headless beside it. Called
   // again, a new game in the same display.
   void start(long fixed_time, GAME_OPTIONS options = GAME_OPTIONS()) {
      if (session.xvfb_pid < 0) {
         ASSERT_TRUE(session_start(&session));
      }
      options.fixed_time = fixed_time;
      ASSERT_TRUE(game_start(&session, options));
      ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
      sim_start(&sim, fixed_time);
      ASSERT_TRUE(wait_input_ready(&session, datafile, PARK_X, PARK_Y, 60000))
          << "the game never saw the mouse";
   }

   // From the title: "Play Now", then the whole stock and the empty stock place.
   void reach_game_over() {
      both_click(PLAY_NOW_X, PLAY_NOW_Y);
      for (int i = 0; i < 23 && !HasFatalFailure(); i++)
         both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
      both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
      ASSERT_EQ(sim.screen, SCREEN_GAME_OVER);
   }

   void both_click(int x, int y) {
      sim_click(&sim, x, y);
      ASSERT_TRUE(click_at(&session, x, y)) << "xdotool failed";
   }

   // Polls the window until every check passes (each returns its mismatches)
   // or the time is up; the last picture is kept as a screenshot.
   void expect_screen(
       const char *moment,
       const std::vector<std::pair<const char *, std::function<int(const WINDOW_PICTURE &)>>>
           &checks,
       int timeout_ms = 30000) {
      ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
      sim_settle(&sim);
      std::string failed = " no picture";
      wait_for_picture(&session, session.game_window, timeout_ms, [&](const WINDOW_PICTURE &p) {
         failed.clear();
         for (const auto &check : checks) {
            int mismatches = check.second(p);
            if (mismatches)
               failed += std::string(" ") + check.first + ": " + std::to_string(mismatches);
         }
         return failed.empty() ? 0 : 1;
      });
      screenshot(&session, moment);
      EXPECT_EQ(failed, "") << "at " << moment << " (pixels that differ)";
   }

   // The whole inside of the table frame on the play screen: every card
   // where it should lie, and bare table wherever no card should be.
   std::function<int(const WINDOW_PICTURE &)> table() {
      return [this](const WINDOW_PICTURE &p) {
         draw_expected_table(expected, datafile, sim.cards);
         return table_inside_mismatches(p, expected);
      };
   }
   std::function<int(const WINDOW_PICTURE &)> status(int shown_score) {
      return [this, shown_score](const WINDOW_PICTURE &p) {
         return status_line_mismatches(p, datafile, tally.run, shown_score, tally.round);
      };
   }
   std::function<int(const WINDOW_PICTURE &)> waste_card() {
      return [this](const WINDOW_PICTURE &p) {
         clear_bitmap(expected);
         draw_expected_card(expected, datafile, sim.cards[WASTE_POS]);
         return picture_mismatches(p, expected, 0, 0, 639, 479, true);
      };
   }
   std::function<int(const WINDOW_PICTURE &)> text(int font_index, int x, int y, int align,
                                                   const std::string &s) {
      return [this, font_index, x, y, align, s](const WINDOW_PICTURE &p) {
         return text_mismatches(p, catalogue_font(datafile, font_index), x, y, align, s);
      };
   }
   // A released button's caption, the button known by its middle (places.txt).
   std::function<int(const WINDOW_PICTURE &)> caption(int x, int y, const char *s) {
      return [this, x, y, s](const WINDOW_PICTURE &p) {
         return caption_mismatches(p, datafile, x, y, s);
      };
   }
   std::function<int(const WINDOW_PICTURE &)> final_score(int score) {
      return [this, score](const WINDOW_PICTURE &p) {
         return final_score_mismatches(p, datafile, score);
      };
   }
   static std::function<int(const WINDOW_PICTURE &)> colour(int x, int y, SHOWN_COLOUR c) {
      return [x, y, c](const WINDOW_PICTURE &p) { return window_colour_at(p, x, y, c) ? 0 : 1; };
   }

   // The sim must agree with the tally, or the expectations below mean nothing.
   void expect_tally() {
      EXPECT_EQ(sim.run, tally.run);
      EXPECT_EQ(sim.score, tally.score);
      EXPECT_EQ(sim.round, tally.round);
      EXPECT_EQ(sim.stock_end, tally.stock_end);
      EXPECT_EQ(sim.peaks_cleared, tally.peaks);
   }
};

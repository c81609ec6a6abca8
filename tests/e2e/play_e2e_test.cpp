// play_e2e_test.cpp: a whole game played by mouse in the real window, on a deal known in advance.
#include "greedy_play.h"
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "support/headless.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <functional>
#include <sys/wait.h>

namespace {

// Points of the n-th card of a run.
int run_points(int n) {
   static const int first[] = {10, 20, 40, 80, 160, 320, 640, 960, 1440};
   return n <= 9 ? first[n - 1] : 100 * n + 540;
}

// The figures of the game worked out from the clicks alone, beside the
// headless game that runs the same clicks.
struct TALLY {
   int run = 0, score = 0, round = 1, peaks = 0, stock_end = 51;

   void card(int slot) {
      if (slot < 3) {
         peaks++;
         score += (round + peaks) * 250;
      }
      run++;
      score += run_points(run);
   }
   void stock_draw() {
      run = 0;
      stock_end--;
   }
};

// A start time whose deal the greedy player clears in round 1 with a run of
// at least three cards somewhere in it.
long find_cleared_deal(std::vector<PLAYED_CLICK> *clicks) {
   for (long t = 1; t <= 5000; t++) {
      if (!greedy_clears_round(t, clicks))
         continue;
      int run = 0, longest = 0;
      for (const PLAYED_CLICK &c : *clicks) {
         run = c.slot < 0 ? 0 : run + 1;
         longest = std::max(longest, run);
      }
      if (longest >= 3)
         return t;
   }
   return 0;
}

class RealPlay : public ::testing::Test {
 protected:
   DATAFILE *datafile = nullptr;
   X11_SESSION session;
   static GAME_STATE sim; // the same game, headless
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
       int timeout_ms = 8000) {
      ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
      sim_settle(&sim);
      WINDOW_PICTURE picture;
      std::string failed;
      for (int waited = 0;; waited += 50) {
         ASSERT_TRUE(window_picture(&session, session.game_window, &picture)) << moment;
         failed.clear();
         for (const auto &check : checks) {
            int mismatches = check.second(picture);
            if (mismatches)
               failed += std::string(" ") + check.first + ": " + std::to_string(mismatches);
         }
         if (failed.empty() || waited >= timeout_ms)
            break;
         sleep_ms(50);
      }
      screenshot(&session, moment);
      EXPECT_EQ(failed, "") << "at " << moment << " (pixels that differ)";
   }

   std::function<int(const WINDOW_PICTURE &)> table() {
      return [this](const WINDOW_PICTURE &p) {
         draw_expected_table(expected, datafile, sim.cards);
         return picture_mismatches(p, expected, 0, 0, 639, 479, true);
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
   std::function<int(const WINDOW_PICTURE &)> text(int font, int x, int y, int align,
                                                   std::string s) {
      return [this, font, x, y, align, s](const WINDOW_PICTURE &p) {
         return text_mismatches(p, (FONT *)datafile[font].dat, x, y, align, s);
      };
   }
   // Top of a released button's caption: the buttons are 22 high.
   int caption_top(int button_y) {
      return button_y + 11 - text_height((FONT *)datafile[DAT_FONT_BODY].dat) / 2;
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

GAME_STATE RealPlay::sim;

TEST_F(RealPlay, ClearARoundThenUseUpTheStockThenPlayAgainThenExit) {
   std::vector<PLAYED_CLICK> plan;
   long start_time = find_cleared_deal(&plan);
   ASSERT_NE(start_time, 0) << "no deal among the first 5000 that the greedy player clears";
   RecordProperty("start_time", std::to_string(start_time));

   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   options.fixed_time = start_time;
   ASSERT_TRUE(game_start(&session, options));
   ASSERT_TRUE(wait_game_window(&session, 20000));
   sim_start(&sim, start_time);
   ASSERT_TRUE(wait_input_ready(&session, datafile, PARK_X, PARK_Y, 20000));

   const SHOWN_COLOUR panel_rim = makecol_colour(27, 79, 130);
   const SHOWN_COLOUR panel_fill = makecol_colour(137, 190, 234);
   const SHOWN_COLOUR black = makecol_colour(0, 0, 0);
   const SHOWN_COLOUR white = makecol_colour(255, 255, 255);
   const SHOWN_COLOUR background = palette_colour(0);

   // "Play Now": the dealt table, ten cards face up in the bottom row.
   expect_screen("1-title",
                 {{"status", status(0)},
                  {"Play Now", text(DAT_FONT_BODY, 320, caption_top(331), 0, "Play Now")},
                  {"Exit Game", text(DAT_FONT_BODY, 70, caption_top(399), 0, "Exit Game")}});
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   for (int p = 0; p < CARD_COUNT; p++)
      ASSERT_EQ(sim.cards[p].face_up, p >= 18 && p <= 27 ? 1 : p == WASTE_POS ? 1 : 0);
   expect_screen("2-deal", {{"table", table()}, {"status", status(0)}});

   // Round 1, as planned: stock draws and runs of matching cards.
   int run = 0, longest = 0;
   for (const PLAYED_CLICK &c : plan) {
      run = c.slot < 0 ? 0 : run + 1;
      longest = std::max(longest, run);
   }
   bool first_draw_seen = false, longest_run_seen = false;
   for (size_t i = 0; i < plan.size(); i++) {
      const PLAYED_CLICK &c = plan[i];
      int waste_rank = sim.cards[WASTE_POS].rank;
      both_click(c.x, c.y);
      if (HasFatalFailure())
         return;
      if (c.slot < 0) {
         tally.stock_draw();
         // The top of the stock went: the highest slot still there.
         ASSERT_EQ(sim.cards[WASTE_POS].slot, tally.stock_end);
      } else {
         tally.card(c.slot);
         ASSERT_EQ(sim.cards[WASTE_POS].slot, c.slot);
         ASSERT_TRUE(neighbours(sim.cards[WASTE_POS].rank, waste_rank));
      }
      if (i + 1 == plan.size())
         break; // the round is over: checked below
      if (c.slot < 0 && !first_draw_seen) {
         first_draw_seen = true;
         expect_screen("3-first-draw", {{"table", table()}, {"status", status(tally.score)}});
         expect_tally();
      }
      if (c.slot >= 0 && tally.run == longest && !longest_run_seen) {
         longest_run_seen = true;
         expect_screen("4-longest-run", {{"table", table()}, {"status", status(tally.score)}});
         expect_tally();
      }
   }
   ASSERT_EQ(sim.screen, SCREEN_ROUND_OVER);
   EXPECT_EQ(tally.peaks, 3);

   // The round statistics panel, with the figures worked out from the tally.
   int base = tally.score;
   int card_bonus = 100 * tally.stock_end - 2700;
   int total = base + 1000 + card_bonus;
   expect_screen("5-round-over",
                 {{"panel rim", colour(252, 240, panel_rim)},
                  {"panel fill", colour(256, 240, panel_fill)},
                  {"heading", text(DAT_FONT_HEADING, 320, 182, 0, "Round 1 Statistics")},
                  {"Base", text(DAT_FONT_BODY, 279, 212, -1, "Base")},
                  {"base", text(DAT_FONT_BODY, 363, 212, 1, std::to_string(base))},
                  {"Clear Bonus", text(DAT_FONT_BODY, 279, 229, -1, "Clear Bonus")},
                  {"clear bonus", text(DAT_FONT_BODY, 363, 229, 1, "1000")},
                  {"Card Bonus", text(DAT_FONT_BODY, 279, 246, -1, "Card Bonus")},
                  {"card bonus", text(DAT_FONT_BODY, 363, 246, 1, std::to_string(card_bonus))},
                  {"Total", text(DAT_FONT_BODY, 279, 266, -1, "Total")},
                  {"total", text(DAT_FONT_BODY, 363, 266, 1, std::to_string(total))},
                  {"OK", text(DAT_FONT_BODY, 320, caption_top(281), 0, "OK")},
                  {"waste card", waste_card()},
                  {"status", status(total)}});
   expect_tally();

   // "OK": round 2 with its banner over the middle of the new table.
   both_click(OK_X, OK_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   tally.score = total;
   tally.round = 2;
   tally.peaks = 0;
   tally.stock_end = 51;
   {
      WINDOW_PICTURE picture;
      int banner = -1;
      for (int tries = 0; tries < 30 && banner != 0; tries++) {
         ASSERT_TRUE(window_picture(&session, session.game_window, &picture));
         banner =
             text_mismatches(picture, (FONT *)datafile[DAT_FONT_BODY].dat, 320, 234, 0, "Round 2") +
             !window_colour_at(picture, 320, 225, black) +
             !window_colour_at(picture, 288, 250, background);
         if (banner)
            sleep_ms(30);
      }
      screenshot(&session, "6-round-2-banner");
      EXPECT_EQ(banner, 0) << "no \"Round 2\" banner after \"OK\"";
   }
   // Once the banner is gone the new deal lies there in full.
   expect_screen("7-round-2", {{"table", table()}, {"status", status(tally.score)}});
   expect_tally();

   // The whole stock, then the empty stock place: the game is over.
   for (int i = 0; i < 23; i++) {
      both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
      if (HasFatalFailure())
         return;
      tally.stock_draw();
   }
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   expect_screen("8-stock-used-up", {{"table", table()}, {"status", status(tally.score)}});
   expect_tally();

   both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
   ASSERT_EQ(sim.screen, SCREEN_GAME_OVER);
   BITMAP *art = (BITMAP *)datafile[DAT_GAME_OVER_ART].dat;
   FONT *heading = (FONT *)datafile[DAT_FONT_HEADING].dat;
   expect_screen("9-game-over",
                 {{"panel rim", colour(206, 240, panel_rim)},
                  {"score box", colour(316, 235, white)},
                  {"art",
                   [&](const WINDOW_PICTURE &p) {
                      clear_bitmap(expected);
                      draw_sprite(expected, art, 211, 181);
                      return picture_mismatches(p, expected, 211, 181, 211 + art->w - 1,
                                                181 + art->h - 1, true);
                   }},
                  {"final score", text(DAT_FONT_HEADING, 427, 235 - text_height(heading) / 2, 1,
                                       std::to_string(tally.score))},
                  {"waste card", waste_card()},
                  {"status", status(tally.score)}});

   // "Play Again": a new game, round 1 without a banner, on the next deal.
   both_click(PLAY_AGAIN_X, PLAY_AGAIN_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   tally = TALLY();
   expect_screen("10-play-again", {{"table", table()}, {"status", status(0)}});
   expect_tally();

   ASSERT_TRUE(click_at(&session, EXIT_GAME_X, EXIT_GAME_Y));
   ASSERT_TRUE(game_wait_exit(&session, 10000)) << "\"Exit Game\" did not end the game";
   EXPECT_TRUE(WIFEXITED(session.game_status) && WEXITSTATUS(session.game_status) == 0)
       << describe_status(session.game_status);
}

} // namespace

// scoring_test.cpp: run values, peak bonuses and the round and game figures (the status line's
// score is table_view_test's, with its drawing).
#include "rules/scoring.h"
#include <gtest/gtest.h>

namespace {

TEST(Scoring, RunValues) {
   // Doubling from 10 up to the 7th card, then 960 and 1440, then +100 a card.
   const int values[] = {10, 20, 40, 80, 160, 320, 640, 960, 1440, 1540, 1640, 1740, 1840, 1940};
   int total = 0;
   for (int n = 1; n <= 14; n++) {
      EXPECT_EQ(run_value(n), values[n - 1]) << "card " << n;
      if (n <= 12)
         total += run_value(n);
   }
   EXPECT_EQ(total, 8590);
   EXPECT_EQ(run_value(28), 3340); // a whole tableau in one run
}

TEST(Scoring, PeakBonus) {
   const struct {
      int round, peaks_cleared, bonus;
   } cases[] = {
       {1, 1, 500},  {1, 2, 750},  {1, 3, 1000},  {2, 1, 750},
       {2, 3, 1250}, {3, 1, 1000}, {10, 2, 3000},
   };
   for (const auto &c : cases)
      EXPECT_EQ(peak_bonus(c.round, c.peaks_cleared), c.bonus)
          << "round " << c.round << " peak " << c.peaks_cleared;
}

TEST(Scoring, RoundFigures) {
   // Base: the score with the points still in flight. Cards left in the
   // stock earn 100 each, and an empty stock still 100. Total: the base, the
   // clear bonus of 1000 and the card bonus.
   const struct {
      int score, pending, stock_end, base, card_bonus, total;
   } cases[] = {
       {4000, 530, 51, 4530, 2400, 7930}, {1200, 0, 33, 1200, 600, 2800},
       {0, 40, 29, 40, 200, 1240},        {9870, 1250, 28, 11120, 100, 12220},
       {0, 0, 33, 0, 600, 1600},
   };
   for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message()
                   << c.score << " + " << c.pending << ", stock end " << c.stock_end);
      EXPECT_EQ(card_bonus(c.stock_end), c.card_bonus);
      EXPECT_EQ(round_base(c.score, c.pending), c.base);
      EXPECT_EQ(round_total(c.score, c.pending, c.stock_end), c.total);
      EXPECT_EQ(final_score(c.score, c.pending), c.base);
   }
   EXPECT_EQ(final_score(0, 0), 0);
}

} // namespace

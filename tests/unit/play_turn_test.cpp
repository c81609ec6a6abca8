// play_turn_test.cpp: frames of play driven through the library's mouse globals.
#include "rules/play_turn.h"
#include "rules/scoring.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "places.h"
#include "support/test_alloc.h"
#include "rules/deal.h"
#include "support/fresh_game.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <vector>

namespace {

struct POINT {
   int x, y;
};

// Screen points at 640 x 480 (table origin TABLE_ORIGIN, places.txt).
const POINT EMPTY_TABLE = {600, 300};
const POINT STOCK_LEFT_STRIP = {STOCK_CLICK_X, STOCK_CLICK_Y}; // slot 28, the only stock card there
const POINT PEAK_TOP[3] = {{130, 100}, {290, 100}, {452, 100}};

class PlayTurn : public testing::Test {
 protected:
   GAME_STATE st;
   std::vector<int> credited; // what each frame credited to the score

   void SetUp() override {
      headless_start();
      test_alloc_reset();
      game_state_init(&st);
      fresh_table(17);
   }
   void TearDown() override {
      labels_flush(&st.labels);
      labels_clear(&st.labels);
      EXPECT_EQ(test_alloc_live(), 0);
      test_alloc_reset();
      headless_mouse(0, 0, 0);
   }
   void fresh_table(unsigned seed) {
      labels_flush(&st.labels);
      fresh_game(&st, seed, SCREEN_PLAY);
      credited.clear();
   }
   CARD &slot(int s) { return st.cards[st.slot_pos[s]]; }
   // A point on a bottom-row card that no other card covers.
   POINT bottom(int s) {
      return {TABLE_ORIGIN_X + slot(s).x + 27, TABLE_ORIGIN_Y + slot(s).y + 60};
   }

   // One frame's input and update through the game's own frame_update; on
   // the play screen only landing labels change the score.
   void frame(POINT at, int buttons) {
      int before = st.score;
      headless_frame(&st, NULL, at.x, at.y, buttons);
      credited.push_back(st.score - before);
      EXPECT_EQ(st.check_peaks, 0);
      EXPECT_EQ(st.check_uncover, 0);
      for (int s = 0; s < CARD_COUNT; s++)
         ASSERT_EQ(st.cards[st.slot_pos[s]].slot, s) << "slot index out of date";
   }
   void click(POINT at) {
      frame(at, 1);
      frame(at, 0);
   }
   void idle(int frames) {
      for (int i = 0; i < frames; i++)
         frame(EMPTY_TABLE, 0);
   }
   int label_points(int index) {
      const SCORE_LABEL *l = st.labels.head;
      for (int i = 0; l && i < index; i++)
         l = l->next;
      return l ? l->points : -1;
   }
};

TEST_F(PlayTurn, StockDrawTakesTheTopWhicheverStockCardIsHit) {
   const POINT presses[] = {{43, 312}, {55, 384}, {200, 340}, {329, 312}, {383, 384}};
   for (POINT at : presses) {
      SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
      fresh_table(17);
      st.run = 3;
      frame(at, 1);
      EXPECT_EQ(st.cards[WASTE_POS].slot, 50);
      EXPECT_EQ(st.cards[50].slot, 51); // the old waste top, one down
      for (int p = 28; p < 50; p++)
         EXPECT_EQ(st.cards[p].slot, p);
      EXPECT_EQ(st.stock_end, 50);
      EXPECT_EQ(st.run, 0);
      EXPECT_EQ(st.click_latch, 1);
      EXPECT_EQ(st.labels.head, nullptr); // a draw earns nothing
      // Stepped once in the frame of the draw: still at the top stock place.
      EXPECT_EQ(st.cards[WASTE_POS].step, 1u);
      EXPECT_EQ(st.cards[WASTE_POS].x, 291);
      frame(at, 0);
      frame(STOCK_LEFT_STRIP, 1);
      EXPECT_EQ(st.cards[WASTE_POS].slot, 49);
      EXPECT_EQ(st.cards[50].slot, 50);
      EXPECT_EQ(st.stock_end, 49);
   }
}

TEST_F(PlayTurn, HitRectangleBounds) {
   // Slot 18 covers x 43..97, y 204..276; slot 19 starts at x 97.
   const struct {
      POINT at;
      int buttons, moved_slot; // -1: nothing acts
   } cases[] = {
       {{43, 204}, 1, 18}, {{97, 276}, 1, 18},  {{97, 240}, 1, 18}, {{43, 276}, 1, 18},
       {{98, 276}, 1, 19}, {{151, 204}, 1, 19}, {{42, 204}, 1, -1}, {{43, 203}, 1, -1},
       {{97, 277}, 1, -1}, {{70, 250}, 2, -1},  {{70, 250}, 3, 18},
   };
   for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " buttons " << c.buttons);
      fresh_table(17);
      st.cards[WASTE_POS].rank = 7;
      slot(18).rank = 8;
      slot(19).rank = 6;
      frame(c.at, c.buttons);
      if (c.moved_slot < 0) {
         EXPECT_EQ(st.cards[WASTE_POS].slot, 51);
         EXPECT_EQ(st.click_latch, 0);
         EXPECT_EQ(st.run, 0);
      } else {
         EXPECT_EQ(st.cards[WASTE_POS].slot, c.moved_slot);
         EXPECT_EQ(st.click_latch, 1);
         EXPECT_EQ(st.run, 1);
      }
   }
}

TEST_F(PlayTurn, PressOnFaceDownCardPassesToTheCardAbove) {
   // (80, 230) lies on face-down slot 9 and on slot 18 above it.
   for (int matches : {1, 0}) {
      SCOPED_TRACE(matches);
      fresh_table(17);
      st.cards[WASTE_POS].rank = 7;
      slot(18).rank = matches ? 6 : 11;
      st.run = 2;
      frame({80, 230}, 1);
      EXPECT_EQ(st.click_latch, 1);
      EXPECT_EQ(st.cards[WASTE_POS].slot, matches ? 18 : 51);
      EXPECT_EQ(st.run, matches ? 3 : 2);
      EXPECT_EQ(label_points(0), matches ? run_value(3) : -1);
   }
}

TEST_F(PlayTurn, PressesOnNothingLeaveTheLatchClear) {
   const POINT presses[] = {
       EMPTY_TABLE, // bare table
       {130, 100},  // face-down peak top alone
       {420, 330},  // the waste
   };
   for (POINT at : presses) {
      SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
      fresh_table(17);
      frame(at, 1);
      EXPECT_EQ(st.click_latch, 0);
      EXPECT_EQ(st.cards[WASTE_POS].slot, 51);
      EXPECT_EQ(st.stock_end, 51);
   }
}

TEST_F(PlayTurn, HeldButtonActsOnce) {
   st.cards[WASTE_POS].rank = 7;
   slot(18).rank = 8;
   slot(19).rank = 9; // matches slot 18 once that is on the waste
   const POINT both = {97, 240};
   for (int i = 0; i < 5; i++)
      frame(both, 1);
   EXPECT_EQ(st.cards[WASTE_POS].slot, 18);
   EXPECT_EQ(st.run, 1);
   frame(both, 0);
   EXPECT_EQ(st.click_latch, 0);
   frame(both, 1);
   EXPECT_EQ(st.cards[WASTE_POS].slot, 19);
   EXPECT_EQ(st.run, 2);
}

TEST_F(PlayTurn, DragFromEmptyTableOntoTheStockDrawsOneCard) {
   for (int i = 0; i < 3; i++)
      frame(EMPTY_TABLE, 1);
   EXPECT_EQ(st.click_latch, 0);
   const POINT over_stock[] = {{200, 340}, {250, 340}, {300, 340}, {350, 340}, {60, 340}};
   for (POINT at : over_stock)
      frame(at, 1);
   EXPECT_EQ(st.stock_end, 50);
   EXPECT_EQ(st.cards[WASTE_POS].slot, 50);
   frame(STOCK_LEFT_STRIP, 0);
   frame(STOCK_LEFT_STRIP, 1);
   EXPECT_EQ(st.stock_end, 49);
}

TEST_F(PlayTurn, NonMatchingCardSwallowsThePress) {
   st.cards[WASTE_POS].rank = 7;
   slot(18).rank = 2;
   slot(27).rank = 8;
   frame(bottom(18), 1);
   EXPECT_EQ(st.click_latch, 1);
   frame(bottom(27), 1);
   frame(STOCK_LEFT_STRIP, 1);
   EXPECT_EQ(st.cards[WASTE_POS].slot, 51);
   EXPECT_EQ(st.stock_end, 51);
   EXPECT_EQ(st.run, 0);
   EXPECT_EQ(st.labels.head, nullptr);
   frame(bottom(27), 0);
   frame(bottom(27), 1);
   EXPECT_EQ(st.cards[WASTE_POS].slot, 27);
}

TEST_F(PlayTurn, NeighbourRanks) {
   const struct {
      int waste, card, matches;
   } cases[] = {
       {13, 1, 1}, {13, 12, 1}, {1, 13, 1}, {1, 2, 1},  {7, 6, 1},  {7, 8, 1},
       {7, 5, 0},  {7, 9, 0},   {7, 7, 0},  {13, 2, 0}, {1, 12, 0}, {12, 1, 0},
   };
   for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "card " << c.card << " on " << c.waste);
      EXPECT_EQ(ranks_neighbour(c.card, c.waste), c.matches);
      for (int suit = 0; suit < 4; suit++) {
         fresh_table(17);
         st.cards[WASTE_POS].rank = (uint16_t)c.waste;
         st.cards[WASTE_POS].suit = 0;
         slot(22).rank = (uint16_t)c.card;
         slot(22).suit = suit;
         click(bottom(22));
         EXPECT_EQ(st.cards[WASTE_POS].slot == 22, c.matches == 1) << "suit " << suit;
      }
   }
}

TEST_F(PlayTurn, CardTurnsUpOnlyWhenBothCoversAreGone) {
   // Slot 9 lies under slots 18 and 19.
   st.cards[WASTE_POS].rank = 7;
   slot(18).rank = 8;
   slot(19).rank = 7;
   click(bottom(18));
   for (int s = 0; s < 18; s++)
      EXPECT_EQ(slot(s).face_up, 0) << "slot " << s;
   frame(bottom(19), 1); // turned up by the end of this very turn
   EXPECT_EQ(st.cards[WASTE_POS].slot, 19);
   for (int s = 0; s < 18; s++)
      EXPECT_EQ(slot(s).face_up, s == 9) << "slot " << s;
}

TEST_F(PlayTurn, PeakTopsEarnBonusesAndTheThirdEndsTheRound) {
   st.cards[WASTE_POS].rank = 5;
   const int ranks[3] = {6, 5, 6};
   for (int s = 0; s < 3; s++) {
      slot(s).face_up = 1;
      slot(s).rank = (uint16_t)ranks[s];
   }
   // Round 1: the peaks earn 500, 750, 1000 beside run values 10, 20, 40.
   const int peak[3] = {500, 750, 1000}, run[3] = {10, 20, 40};
   for (int s = 0; s < 3; s++) {
      SCOPED_TRACE(s);
      int x = slot(s).x, y = slot(s).y;
      frame(PEAK_TOP[s], 1);
      EXPECT_EQ(st.cards[WASTE_POS].slot, s);
      EXPECT_EQ(st.peaks_cleared, s + 1);
      EXPECT_EQ(st.screen, s < 2 ? SCREEN_PLAY : SCREEN_ROUND_OVER);
      // The run label is the newer one; the peak label starts 40 px lower.
      const SCORE_LABEL *run_label = st.labels.head;
      ASSERT_NE(run_label, nullptr);
      const SCORE_LABEL *peak_label = run_label->next;
      ASSERT_NE(peak_label, nullptr);
      EXPECT_EQ(run_label->points, run[s]);
      EXPECT_EQ(peak_label->points, peak[s]);
      EXPECT_EQ(run_label->from_x, TABLE_ORIGIN_X + x + 27);
      EXPECT_EQ(run_label->from_y, TABLE_ORIGIN_Y + y + 20);
      EXPECT_EQ(peak_label->from_x, run_label->from_x);
      EXPECT_EQ(peak_label->from_y, run_label->from_y + 40);
      if (s < 2)
         frame(PEAK_TOP[s], 0);
   }
   // The last move's flight goes on, but play_turn no longer runs.
   EXPECT_EQ(st.cards[WASTE_POS].step, 1u);
   EXPECT_EQ(st.run, 3);
   idle(50);
   // Moves in frames 1, 3 and 5 (counted from 1) land in frames 51, 53, 55.
   ASSERT_EQ(credited.size(), 55u);
   for (size_t f = 1; f <= credited.size(); f++) {
      int want = f == 51 ? 510 : f == 53 ? 770 : f == 55 ? 1040 : 0;
      EXPECT_EQ(credited[f - 1], want) << "frame " << f;
   }
   EXPECT_EQ(st.score, 2320);

   // The run carries into the next round: its 4th card earns 80.
   st.round++;
   game_state_deal(&st);
   st.screen = SCREEN_PLAY;
   st.cards[WASTE_POS].rank = 9;
   slot(22).rank = 10;
   frame(bottom(22), 1);
   EXPECT_EQ(st.run, 4);
   EXPECT_EQ(label_points(0), 80);
}

TEST_F(PlayTurn, PeakBonusFollowsRoundAndPeaksCleared) {
   // The round ends on the peak-top cards themselves, not on the count.
   const struct {
      int round, cleared_before, bonus;
   } cases[] = {{1, 0, 500}, {1, 1, 750}, {2, 2, 1250}, {3, 0, 1000}};
   for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "round " << c.round << " after " << c.cleared_before);
      fresh_table(17);
      st.round = c.round;
      st.peaks_cleared = c.cleared_before;
      st.cards[WASTE_POS].rank = 3;
      slot(1).face_up = 1;
      slot(1).rank = 4;
      frame(PEAK_TOP[1], 1);
      EXPECT_EQ(label_points(1), c.bonus);
      EXPECT_EQ(label_points(0), 10);
      EXPECT_EQ(st.screen, SCREEN_PLAY);
   }
}

TEST_F(PlayTurn, RunOfTwelveEarnsItsValues) {
   // Ranks alternate 6, 5, 6, ... onto a 5. Slots 9 and 10 come up once
   // 18, 19 and 20 are gone.
   const int order[12] = {18, 19, 20, 9, 10, 21, 22, 23, 24, 25, 26, 27};
   const int values[12] = {10, 20, 40, 80, 160, 320, 640, 960, 1440, 1540, 1640, 1740};
   st.cards[WASTE_POS].rank = 5;
   for (int i = 0; i < 12; i++)
      slot(order[i]).rank = (uint16_t)(i % 2 ? 5 : 6);
   for (int i = 0; i < 12; i++) {
      SCOPED_TRACE(order[i]);
      POINT at = order[i] < 18 ? POINT{TABLE_ORIGIN_X + slot(order[i]).x + 10,
                                       TABLE_ORIGIN_Y + slot(order[i]).y + 12}
                               : bottom(order[i]);
      click(at);
      EXPECT_EQ(st.cards[WASTE_POS].slot, order[i]);
      EXPECT_EQ(st.run, i + 1);
      EXPECT_EQ(label_points(0), values[i]);
   }
   idle(60);
   EXPECT_EQ(st.score, 8590);
   EXPECT_EQ(test_alloc_live(), 0);

   // A stock draw ends the run; the next card starts again at 10.
   click(STOCK_LEFT_STRIP);
   EXPECT_EQ(st.run, 0);
   st.cards[WASTE_POS].rank = 2;
   ASSERT_EQ(slot(11).face_up, 1); // its covers 20 and 21 are gone
   slot(11).rank = 3;
   click({TABLE_ORIGIN_X + slot(11).x + 10, TABLE_ORIGIN_Y + slot(11).y + 12});
   EXPECT_EQ(st.cards[WASTE_POS].slot, 11);
   EXPECT_EQ(st.run, 1);
   EXPECT_EQ(label_points(0), 10);
}

TEST_F(PlayTurn, EveryFlyingCardStepsOncePerTurn) {
   st.cards[WASTE_POS].rank = 7;
   slot(18).rank = 8;
   slot(19).rank = 9;
   click(bottom(18));    // frames 1, 2
   frame(bottom(19), 1); // frame 3
   EXPECT_EQ(slot(18).step, 3u);
   EXPECT_EQ(slot(19).step, 1u);
   EXPECT_EQ(slot(19).x, 59); // first step: still at its old place
   EXPECT_EQ(slot(19).y, 113);
   frame(bottom(19), 0);
   frame(STOCK_LEFT_STRIP, 1); // frame 5: a draw from a later position
   EXPECT_EQ(slot(18).step, 5u);
   EXPECT_EQ(slot(19).step, 3u);
   EXPECT_EQ(slot(50).step, 1u);
   EXPECT_EQ(slot(18).x, 5 + 364 * 4 / 50);
   idle(46); // frame 51: slot 18's 51st step lands it
   EXPECT_EQ(slot(18).flying, 0);
   EXPECT_EQ(slot(18).step, 51u);
   EXPECT_EQ(slot(18).x, 369);
   EXPECT_EQ(slot(18).y, 221);
   EXPECT_EQ(slot(19).flying, 1);
   EXPECT_EQ(slot(19).step, 49u);
   idle(4);
   EXPECT_EQ(slot(19).flying, 0);
   EXPECT_EQ(slot(50).flying, 0);
   EXPECT_EQ(slot(50).x, 369);
}

TEST_F(PlayTurn, WithoutAnimationsTheCardJumpsAndTheLabelWaits) {
   st.animate = 0;
   st.cards[WASTE_POS].rank = 7;
   slot(27).rank = 6;
   frame(bottom(27), 1);
   EXPECT_EQ(st.cards[WASTE_POS].slot, 27);
   EXPECT_EQ(st.cards[WASTE_POS].x, 369);
   EXPECT_EQ(st.cards[WASTE_POS].y, 221);
   EXPECT_EQ(st.cards[WASTE_POS].flying, 0);
   ASSERT_NE(st.labels.head, nullptr);
   EXPECT_EQ(st.labels.head->animate, 0);
   idle(49);
   EXPECT_EQ(st.labels.head->x, TABLE_ORIGIN_X + 491 + 27);
   EXPECT_EQ(st.score, 0);
   idle(1);
   EXPECT_EQ(st.score, 10);
}

TEST_F(PlayTurn, ClickOnTheEmptyStockPlaceEndsTheGame) {
   frame(STOCK_LEFT_STRIP, 1);
   for (int draw = 2; draw <= 23; draw++) {
      frame(STOCK_LEFT_STRIP, 0);
      frame(STOCK_LEFT_STRIP, 1);
   }
   EXPECT_EQ(st.stock_end, 28);
   EXPECT_EQ(st.cards[WASTE_POS].slot, 28);
   // The press that drew the last card does not end the game.
   frame(STOCK_LEFT_STRIP, 1);
   EXPECT_EQ(st.screen, SCREEN_PLAY);
   frame(STOCK_LEFT_STRIP, 0);

   // The empty place: x 43..97, y 312..384.
   const struct {
      POINT at;
      int ends;
   } cases[] = {
       {{43, 312}, 1}, {{97, 384}, 1}, {{70, 340}, 1}, {{42, 312}, 0},
       {{98, 384}, 0}, {{43, 311}, 0}, {{70, 385}, 0},
   };
   GAME_STATE before = st; // no labels in flight: draws earn none
   ASSERT_EQ(st.labels.head, nullptr);
   for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
      st = before;
      frame(c.at, 1);
      EXPECT_EQ(st.screen, c.ends ? SCREEN_GAME_OVER : SCREEN_PLAY);
      EXPECT_EQ(st.click_latch, 0);
   }
   // A right-button press does not count.
   st = before;
   frame({70, 340}, 2);
   EXPECT_EQ(st.screen, SCREEN_PLAY);
}

TEST_F(PlayTurn, BannerTimerCountsModuloHundred) {
   const struct {
      int before, after; // the timer before the frame and after it
   } cases[] = {{0, 0}, {1, 2}, {50, 51}, {98, 99}, {99, 0}};
   for (const auto &c : cases) {
      st.banner_timer = c.before;
      frame(EMPTY_TABLE, 0);
      EXPECT_EQ(st.banner_timer, c.after) << "from " << c.before;
   }
   st.banner_timer = 1;
   int shown = 0;
   while (st.banner_timer != 0 && shown < 200) {
      shown++;
      frame(EMPTY_TABLE, 0);
   }
   EXPECT_EQ(shown, 99);
}

TEST_F(PlayTurn, FailedLabelsLoseOnlyTheirPoints) {
   st.cards[WASTE_POS].rank = 5;
   slot(0).face_up = 1;
   slot(0).rank = 6;
   slot(18).rank = 5;
   test_alloc_fail_all(1);
   click(PEAK_TOP[0]);
   test_alloc_fail_all(0);
   EXPECT_EQ(test_alloc_attempts(), 2); // peak label and run label
   EXPECT_EQ(st.cards[WASTE_POS].slot, 0);
   EXPECT_EQ(st.peaks_cleared, 1);
   EXPECT_EQ(st.run, 1);
   EXPECT_EQ(st.labels.head, nullptr);
   click(bottom(18));
   EXPECT_EQ(labels_pending(&st.labels), 20);
   idle(60);
   EXPECT_EQ(st.score, 20);
   EXPECT_EQ(test_alloc_live(), 0);
}

} // namespace

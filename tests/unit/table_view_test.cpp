// table_view_test.cpp: table frame, ornaments, play screen, banner, status line and Exit Game.
#include "support/drawing_test.h"
#include "places.h"
#include "support/pixels.h"
#include "support/test_alloc.h"
#include "ui/card_view.h"
#include "ui/label_view.h"
#include "settings.h"
#include "shell/catalogue.h"
#include "ui/table_view.h"
#include "rules/scoring.h"
#include "support/fresh_game.h"
#include <gtest/gtest.h>
#include <stdlib.h>

class TableViewTest : public DRAWING_TEST {
 protected:
   void SetUp() override {
      DRAWING_TEST::SetUp();
      fresh_game(&state, 7, SCREEN_PLAY);
      test_alloc_reset();
   }
   void TearDown() override {
      labels_flush(&state.labels);
      EXPECT_EQ(test_alloc_live(), 0);
      DRAWING_TEST::TearDown();
   }
   GAME_STATE state;
};

TEST_F(TableViewTest, FrameLinesWithTheBackgroundRingBetween) {
   draw_table_frame(bmp, data);
   int black = makecol(0, 0, 0), olive = makecol(102, 102, 0);
   ASSERT_NE(black, olive);
   // From the outside in on each side, away from the ornaments: nothing, black,
   // olive, background, olive, background.
   const int want[6] = {0, black, olive, 0, olive, 0};
   for (int k = 0; k < 6; k++) {
      SCOPED_TRACE(k);
      EXPECT_EQ(getpixel(bmp, 38 + k, 240), want[k]);
      EXPECT_EQ(getpixel(bmp, 602 - k, 240), want[k]);
      EXPECT_EQ(getpixel(bmp, 320, 91 + k), want[k]);
      EXPECT_EQ(getpixel(bmp, 320, 388 - k), want[k]);
   }
}

TEST_F(TableViewTest, OrnamentsAreTheCornerMirroredIntoEachCorner) {
   draw_table_frame(bmp, data);
   BITMAP *corner = art(DAT_CORNER);
   ASSERT_EQ(corner->w, 6);
   ASSERT_EQ(corner->h, 6);
   int black = makecol(0, 0, 0), olive = makecol(102, 102, 0);
   rect(ref, 39, 92, 601, 387, black);
   rect(ref, 40, 93, 600, 386, olive);
   rect(ref, 42, 95, 598, 384, olive);
   // Corner pixel (i, j) lands mirrored: the right ones at 597 + 5 - i, the
   // lower ones at 383 + 5 - j.
   for (int j = 0; j < 6; j++)
      for (int i = 0; i < 6; i++) {
         int p = getpixel(corner, i, j);
         if (p == 0)
            continue;
         putpixel(ref, 38 + i, 91 + j, p);
         putpixel(ref, 597 + 5 - i, 91 + j, p);
         putpixel(ref, 38 + i, 383 + 5 - j, p);
         putpixel(ref, 597 + 5 - i, 383 + 5 - j, p);
      }
   EXPECT_EQ(pixel_differences(bmp, ref, 0, 0, 639, 479), 0);
}

TEST_F(TableViewTest, StatusLineAndCreditsStandWhereTheirEdgesAre) {
   state.run = 3;
   state.score = 1234;
   state.round = 2;
   draw_status_line(&state, bmp, data);
   int black = makecol(0, 0, 0), t = text_height(body());
   textprintf_ex(ref, heading(), 38, 71, black, -1, "Run: %d", 3);
   textprintf_centre_ex(ref, heading(), 320, 71, black, -1, "Score: %d", 1234);
   textprintf_right_ex(ref, heading(), 603, 71, black, -1, "Round: %d", 2);
   textprintf_right_ex(ref, body(), 603, 394, black, -1, "By Drovask");
   textprintf_right_ex(ref, body(), 603, 395 + t, black, -1, "%s", TOLVANE_AUTHOR_EMAIL);
   ASSERT_GT(count_colour(ref, 0, 0, 639, 479, black), 0);
   EXPECT_EQ(colour_mismatches(bmp, ref, 0, 0, 639, 479, black), 0);
   // Transparent background: nothing but the black text is painted.
   EXPECT_EQ(count_colour(bmp, 0, 0, 639, 479, 0) + count_colour(bmp, 0, 0, 639, 479, black),
             640 * 480);
}

// The status line's score: on the round statistics screen, once every label
// has landed, with the round's bonuses (1000, and 100 for each stock card or
// for an empty stock), as "Total" shows it; else the score alone.
TEST_F(TableViewTest, ShownScoreAddsTheRoundBonusOnlyOnceEveryLabelHasLanded) {
   struct CASE {
      int score, screen, pending, stock_end, shown;
   };
   const CASE cases[] = {
       {5000, SCREEN_ROUND_OVER, 0, 33, 6600}, {5000, SCREEN_ROUND_OVER, 10, 33, 5000},
       {5000, SCREEN_ROUND_OVER, 0, 28, 6100}, {5000, SCREEN_PLAY, 0, 33, 5000},
       {5000, SCREEN_GAME_OVER, 0, 33, 5000},  {5000, SCREEN_TITLE, 0, 51, 5000},
   };
   int black = makecol(0, 0, 0);
   for (const CASE &c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "score " << c.score << ", screen " << c.screen << ", pending " << c.pending
                   << ", stock end " << c.stock_end);
      EXPECT_EQ(shown_score(c.score, c.screen, c.pending, c.stock_end), c.shown);
      state.screen = c.screen;
      state.score = c.score;
      state.stock_end = c.stock_end;
      if (c.pending)
         labels_add(&state.labels, 100, 100, LABEL_TARGET_X, LABEL_TARGET_Y, 1, c.pending);
      clear_bitmap(bmp);
      clear_bitmap(ref);
      draw_status_line(&state, bmp, data);
      textprintf_centre_ex(ref, heading(), 320, 71, black, -1, "Score: %d", c.shown);
      EXPECT_EQ(colour_mismatches(bmp, ref, 150, 60, 490, 100, black), 0);
      labels_flush(&state.labels);
      labels_clear(&state.labels);
   }
   EXPECT_EQ(shown_score(7000, SCREEN_ROUND_OVER, 0, 40), round_total(7000, 0, 40));
}

TEST_F(TableViewTest, CardsInPositionOrderOverTheStockBase) {
   // Move the stock off its places so that the stock base shows, and lay the
   // waste top and position 0 on top of slot 20's card.
   for (int p = STOCK_FIRST; p < WASTE_POS; p++)
      state.cards[p].x = WASTE_X;
   const CARD *under = &state.cards[20];
   CARD *top = &state.cards[WASTE_POS];
   top->x = under->x;
   top->y = under->y;
   state.cards[0].x = under->x;
   state.cards[0].y = under->y;
   state.cards[0].face_up = 0;
   ASSERT_NE(card_image(top, data), card_image(under, data));
   draw_play_table(&state, bmp, data);
   EXPECT_EQ(sprite_misses(bmp, art(DAT_STOCK_BASE), 43, 313), 0);
   EXPECT_EQ(
       sprite_misses(bmp, card_image(top, data), TABLE_ORIGIN_X + top->x, TABLE_ORIGIN_Y + top->y),
       0);
   // A card of the tableau row stands where it was dealt.
   const CARD *c = &state.cards[25];
   EXPECT_EQ(sprite_misses(bmp, card_image(c, data), TABLE_ORIGIN_X + c->x, TABLE_ORIGIN_Y + c->y),
             0);
}

TEST_F(TableViewTest, RoundBannerBlanksTheCardsBehindIt) {
   int black = makecol(0, 0, 0), t = text_height(body());
   clear_to_color(bmp, makecol(255, 255, 255));
   draw_round_banner(bmp, data, 3);
   EXPECT_EQ(getpixel(bmp, 285, 240), black);
   EXPECT_EQ(getpixel(bmp, 355, 240), black);
   EXPECT_EQ(getpixel(bmp, 320, 225), black);
   EXPECT_EQ(getpixel(bmp, 320, 255), black);
   EXPECT_NE(getpixel(bmp, 284, 240), black);
   EXPECT_NE(getpixel(bmp, 320, 256), black);
   // Inside the rim (less the rim's inner corner pixels): background and the
   // black text only.
   clear_bitmap(ref);
   textprintf_centre_ex(ref, body(), 320, 234, black, -1, "Round %d", 3);
   ASSERT_GT(count_colour(ref, 287, 227, 353, 253, black), 0);
   EXPECT_EQ(colour_mismatches(bmp, ref, 287, 227, 353, 253, black), 0);
   EXPECT_EQ(count_colour(bmp, 287, 227, 353, 253, 0) +
                 count_colour(bmp, 287, 227, 353, 253, black),
             67 * 27);
   EXPECT_LT(234 + t, 255);
}

TEST_F(TableViewTest, BannerOnlyWhileItsTimerRuns) {
   for (int timer : {0, 1, 99}) {
      SCOPED_TRACE(timer);
      state.banner_timer = timer;
      state.round = 2;
      clear_bitmap(bmp);
      draw_play_table(&state, bmp, data);
      // The banner's inside row above its text is all background only while it shows.
      int blank = count_colour(bmp, 287, 228, 353, 228, 0);
      if (timer)
         EXPECT_EQ(blank, 67);
      else
         EXPECT_LT(blank, 67);
   }
}

TEST_F(TableViewTest, ExitButtonPlainWithItsPressedLook) {
   int rim = makecol(202, 206, 153), shadow = makecol(152, 153, 101),
       light = makecol(255, 255, 255);
   for (int armed = 0; armed <= 1; armed++) {
      SCOPED_TRACE(armed);
      state.exit_armed = armed;
      clear_bitmap(bmp);
      draw_exit_button(&state, bmp, data);
      EXPECT_EQ(getpixel(bmp, 60, 399), rim);
      EXPECT_EQ(getpixel(bmp, 60, 421), rim);
      // Row 402 lies above the caption.
      EXPECT_EQ(getpixel(bmp, 38, 402), rim);
      EXPECT_EQ(getpixel(bmp, 101, 402), rim);
      EXPECT_EQ(getpixel(bmp, 37, 402), 0);
      EXPECT_EQ(getpixel(bmp, 102, 402), 0);
      EXPECT_EQ(getpixel(bmp, 41, 401), armed ? shadow : light);
      EXPECT_EQ(getpixel(bmp, 41, 419), armed ? light : shadow);
   }
   HIT_RECT r = exit_hit_rect();
   EXPECT_EQ(r.x1, 38);
   EXPECT_EQ(r.y1, 399);
   EXPECT_EQ(r.x2, 101);
   EXPECT_EQ(r.y2, 421);
}

TEST_F(TableViewTest, LabelsPassOverTheStatusLineAndUnderExitGame) {
   state.score = 1234;
   // Labels made standing still at (320, 78) and (60, 410) on screen: start
   // table points are 27 px left of and 20 px above the screen point.
   labels_add(&state.labels, 255, -33, LABEL_TARGET_X, LABEL_TARGET_Y, 0, 8);
   labels_add(&state.labels, -5, 299, LABEL_TARGET_X, LABEL_TARGET_Y, 0, 9);
   int cream = makecol(255, 255, 227), black = makecol(0, 0, 0);

   // Frame order: status line, labels, Exit Game.
   draw_status_line(&state, ref, data);
   draw_status_line(&state, bmp, data);
   labels_draw(&state.labels, bmp, data);
   draw_exit_button(&state, bmp, data);

   // The solid left end of the pill over "Score:" (the pill starts
   // len / 2 + 10 left of x, len measured in the body font).
   int x1 = 320 - text_length(body(), "8") / 2 - 10;
   ASSERT_GT(count_colour(ref, x1 + 3, 72, x1 + 6, 84, black), 0);
   EXPECT_EQ(count_colour(bmp, x1 + 3, 72, x1 + 6, 84, cream), 4 * 13);

   // Inside Exit Game nothing of the label shows.
   BITMAP *button = headless_buffer();
   draw_exit_button(&state, button, data);
   EXPECT_EQ(pixel_differences(bmp, button, 39, 400, 100, 420), 0);
   destroy_bitmap(button);
}

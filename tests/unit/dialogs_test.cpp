// dialogs_test.cpp: the three dialogs: hit rectangles, press protocol, transitions and drawing.
#include "support/drawing_test.h"
#include "places.h"
#include "support/pixels.h"
#include "support/test_alloc.h"
#include "rules/play_turn.h"
#include "rules/waste.h"
#include "shell/catalogue.h"
#include "ui/card_view.h"
#include "ui/dialogs.h"
#include "ui/table_view.h"
#include "rules/deal.h"
#include "support/fresh_game.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

// Runs the title, round-over and game-over dialogs against a real GAME_STATE and checks both their
// effect on it and their pixels. Tests set fields of the state directly, then send mouse samples
// through frame, where a click takes at least two calls, one with the button down and one with it
// up. Drawing tests paint the dialog into bmp and, for text, the expected figures into ref, then
// compare the two. The state is made anew for each test, and labels left in flight are freed
// before the count of live allocations is checked.
class DialogsTest : public DRAWING_TEST {
 protected:
   // The base class comes first, as it prepares the drawing; the allocation count is reset before
   // the game is made, so that what the game allocates is counted.
   void SetUp() override {
      DRAWING_TEST::SetUp();
      test_alloc_reset();
      fresh_game(&state, 11, SCREEN_TITLE);
   }
   // Flushing comes before the check because labels still in flight are live allocations and would
   // look like a leak.
   void TearDown() override {
      labels_flush(&state.labels);
      EXPECT_EQ(test_alloc_live(), 0);
      DRAWING_TEST::TearDown();
   }
   // One dialog frame with the mouse as given.
   void frame(int x, int y, int buttons) {
      // The mouse must be set before the update, which acts on the position and buttons of this
      // one sample.
      headless_mouse(x, y, buttons);
      dialog_update(&state);
   }
   // Only the points matter to the totals; the start at (100, 100) is arbitrary.
   void add_label(int points) {
      labels_add(&state.labels, 100, 100, LABEL_TARGET_X, LABEL_TARGET_Y, 1, points);
   }
   GAME_STATE state;
};

TEST_F(DialogsTest, HitRectanglesWithTheirOnePixelAsymmetries) {
   // The rectangles of places.txt, each a pixel wider on one side and a
   // pixel lower than its button: every edge inside, the pixel beyond it not.
   struct BUTTON {
      int screen;
      PLACE_RECT r;
   };
   const BUTTON buttons[] = {{SCREEN_TITLE, PLAY_NOW_RECT},
                             {SCREEN_ROUND_OVER, OK_RECT},
                             {SCREEN_GAME_OVER, PLAY_AGAIN_RECT}};
   for (const BUTTON &b : buttons) {
      // Each probe moves along one axis and stays at the middle of the other, so a failure points
      // to a single edge.
      int mid_x = (b.r.x1 + b.r.x2) / 2, mid_y = (b.r.y1 + b.r.y2) / 2;
      const struct {
         int x, y, armed;
      } cases[] = {
          {b.r.x1, mid_y, 1}, {b.r.x1 - 1, mid_y, 0}, {b.r.x2, mid_y, 1}, {b.r.x2 + 1, mid_y, 0},
          {mid_x, b.r.y1, 1}, {mid_x, b.r.y1 - 1, 0}, {mid_x, b.r.y2, 1}, {mid_x, b.r.y2 + 1, 0},
      };
      for (const auto &c : cases) {
         SCOPED_TRACE(testing::Message() << "screen " << b.screen << " at " << c.x << "," << c.y);
         state.screen = b.screen;
         // Disarmed by hand, so that an armed result can only come from this press and not from
         // the case before.
         state.dialog_armed = 0;
         frame(c.x, c.y, 1);
         EXPECT_EQ(state.dialog_armed, c.armed);
         // A press only arms the button; the screen changes on release.
         EXPECT_EQ(state.screen, b.screen);
         frame(c.x, c.y, 2); // the right button alone disarms and never arms
         EXPECT_EQ(state.dialog_armed, 0);
      }
   }
   HIT_RECT none = dialog_hit_rect(SCREEN_PLAY);
   // The play screen has no button, and its rectangle is empty: with x1 greater than x2 no x can
   // lie inside.
   EXPECT_GT(none.x1, none.x2);
}

TEST_F(DialogsTest, PressProtocolActsOnlyOnReleaseOverTheButton) {
   struct STEP {
      int x, y, buttons;
   };
   struct CASE {
      const char *what;
      STEP steps[4];
      int n, acts;
   };
   // A dialog acts on a frame with no button down while it is armed. Holding the left button over
   // the button arms it, wherever the press began; holding it elsewhere, or holding only the right
   // button, disarms it. The position is not looked at on release, so jumping from (320, 340) to
   // (400, 340) with the button already up still acts, while one held frame at (400, 340) cancels.
   const CASE cases[] = {
       {"press and release", {{320, 340, 1}, {320, 340, 0}}, 2, 1},
       {"slide off, release", {{320, 340, 1}, {400, 340, 1}, {400, 340, 0}}, 3, 0},
       {"slide off and back", {{320, 340, 1}, {400, 340, 1}, {320, 340, 1}, {320, 340, 0}}, 4, 1},
       {"left let go before right", {{320, 340, 3}, {320, 340, 2}, {320, 340, 0}}, 3, 0},
       {"press begun elsewhere", {{100, 100, 1}, {320, 340, 1}, {320, 340, 0}}, 3, 1},
       {"release off the button still acts", {{320, 340, 1}, {400, 340, 0}}, 2, 1},
   };
   for (const CASE &c : cases) {
      SCOPED_TRACE(c.what);
      state.screen = SCREEN_TITLE;
      state.dialog_armed = 0;
      for (int i = 0; i < c.n; i++) {
         frame(c.steps[i].x, c.steps[i].y, c.steps[i].buttons);
         // Before the last step nothing may have happened yet, so an action on press or on sliding
         // off is caught here.
         if (i < c.n - 1) {
            EXPECT_EQ(state.screen, SCREEN_TITLE) << "step " << i;
         }
      }
      EXPECT_EQ(state.screen, c.acts ? SCREEN_PLAY : SCREEN_TITLE);
      EXPECT_EQ(state.dialog_armed, 0);
   }
}

TEST_F(DialogsTest, PlayNowOnlyChangesTheScreen) {
   GAME_STATE before;
   // Taken before the click. Once the screen is put back by hand below, the record must match this
   // copy, which also shows that the armed flag has returned to 0.
   memcpy(&before, &state, sizeof state);
   frame(320, 340, 1);
   frame(320, 340, 0);
   EXPECT_EQ(state.screen, SCREEN_PLAY);
   state.screen = SCREEN_TITLE;
   // A byte copy, padding too, so the whole record compares.
   // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
   EXPECT_EQ(memcmp(&before, &state, sizeof state), 0);
}

TEST_F(DialogsTest, OkHeldFromTheTableActsDespiteTheLatch) {
   state.screen = SCREEN_ROUND_OVER;
   state.click_latch = 1; // the press removed the last peak top
   // The press begins on the table, away from "OK", and is still held when the mouse reaches the
   // button in the next frame. The set latch must not keep the dialog from arming.
   frame(150, 150, 1);
   frame(301, 304, 1);
   EXPECT_EQ(state.dialog_armed, 1);
   frame(301, 304, 0);
   EXPECT_EQ(state.screen, SCREEN_PLAY);
   EXPECT_EQ(state.round, 2);
   EXPECT_EQ(state.click_latch, 1); // left for the frame loop to release
}

TEST_F(DialogsTest, SettlementLeavesScoreAtTheTotalShown) {
   struct CASE {
      int score, stock_end, pending[3], n;
      int total; // 100 * stock_end + score + pending - 1700
   };
   // The total is the score and pending points, plus 1000 for the clear, plus 100 for each step of
   // stock_end above 27. For stock_end 33 that is 1000 + 600 = 1600, so the first case gives 2000
   // + 530 + 1600 = 4130.
   const CASE cases[] = {
       {2000, 33, {10, 20, 500}, 3, 2000 + 530 + 1600},
       {750, 28, {0}, 0, 750 + 1100}, // an empty stock still earns 100
       {0, 51, {40}, 1, 40 + 3400},
   };
   int black = makecol(0, 0, 0);
   for (const CASE &c : cases) {
      SCOPED_TRACE(testing::Message() << "score " << c.score << " stock_end " << c.stock_end);
      state.screen = SCREEN_ROUND_OVER;
      state.round = 2;
      state.run = 3;
      state.score = c.score;
      state.stock_end = c.stock_end;
      state.peaks_cleared = 3;
      // Starts at 0 so that the 1 expected after the release shows that settlement itself starts
      // the banner.
      state.banner_timer = 0;
      // Reverses the first nine entries, so the identity order checked afterwards must have been
      // restored by the new round.
      for (int i = 0; i < 9; i++)
         state.slot_pos[i] = 8 - i;
      for (int i = 0; i < c.n; i++)
         add_label(c.pending[i]);

      // The figure beside "Total", right-aligned at (363, 266).
      clear_bitmap(bmp);
      clear_bitmap(ref);
      // Drawn before the click, while the labels are still in flight, so the figure shown must
      // already count their points.
      dialog_draw(&state, bmp, data);
      textprintf_right_ex(ref, body(), 363, 266, black, -1, "%d", c.total);
      EXPECT_EQ(colour_mismatches(bmp, ref, 316, 264, 368, 280, black), 0);

      frame(320, 290, 1);
      frame(320, 290, 0);
      EXPECT_EQ(state.screen, SCREEN_PLAY);
      // Settlement must reach the same total as the drawing did, with the pending points added
      // once.
      EXPECT_EQ(state.score, c.total);
      EXPECT_EQ(state.round, 3);
      EXPECT_EQ(state.banner_timer, 1);
      // The run carries over into the next round, while the peaks, stock and slot order start
      // afresh.
      EXPECT_EQ(state.run, 3);
      EXPECT_EQ(state.peaks_cleared, 0);
      EXPECT_EQ(state.stock_end, 51);
      for (int s = 0; s < CARD_COUNT; s++)
         EXPECT_EQ(state.slot_pos[s], s);
      EXPECT_EQ(state.labels.head, nullptr);
      // An empty list alone could mean that the labels were only unlinked; no live allocations
      // shows that they were freed.
      EXPECT_EQ(test_alloc_live(), 0);
   }
}

TEST_F(DialogsTest, PlayAgainStartsAfreshAndDropsLabelsInFlight) {
   state.screen = SCREEN_GAME_OVER;
   state.round = 4;
   state.run = 5;
   state.score = 9000;
   state.stock_end = 28;
   state.peaks_cleared = 2;
   state.banner_timer = 42; // the game ended while a round's banner showed
   // These 1080 points must be lost: the new game starts at 0 and does not bank them.
   add_label(80);
   add_label(1000);
   frame(350, 300, 1);
   frame(350, 300, 0);
   EXPECT_EQ(state.screen, SCREEN_PLAY);
   EXPECT_EQ(state.round, 1);
   EXPECT_EQ(state.run, 0);
   EXPECT_EQ(state.score, 0);
   EXPECT_EQ(state.stock_end, 51);
   EXPECT_EQ(state.peaks_cleared, 0);
   // Starting again leaves the banner timer as it was; only a settled round sets it to 1.
   EXPECT_EQ(state.banner_timer, 42);
   EXPECT_EQ(state.labels.head, nullptr);
   EXPECT_EQ(test_alloc_live(), 0);
}

TEST_F(DialogsTest, OnlyTheWasteTopFliesOnTheRoundDialogs) {
   struct CASE {
      int screen, steps; // flight steps of the waste top after one frame
   };
   const CASE cases[] = {{SCREEN_TITLE, 0}, {SCREEN_ROUND_OVER, 1}, {SCREEN_GAME_OVER, 1}};
   for (const CASE &c : cases) {
      SCOPED_TRACE(c.screen);
      srand(11);
      // Deals again for each case, since the cards moved by the last case would otherwise still be
      // on the waste.
      game_state_deal(&state);
      state.screen = c.screen;
      move_to_waste(state.cards, 20, 1); // flying from slot 20's place
      // The second move pushes the first card down from WASTE_POS to position 50, which leaves two
      // cards in flight, one on top of the other.
      move_to_waste(state.cards, 5, 1);
      CARD earlier = state.cards[50], top = state.cards[WASTE_POS];
      ASSERT_TRUE(earlier.flying && top.flying);
      frame(0, 0, 0);
      frame(0, 0, 0);
      // Two frames ran, so the top card gains two steps on the round dialogs and none on the
      // title. The card under it stays still on all three screens.
      EXPECT_EQ(state.cards[WASTE_POS].step, top.step + 2 * c.steps);
      EXPECT_EQ(state.cards[50].step, earlier.step);
      EXPECT_EQ(state.cards[50].x, earlier.x);
   }
}

TEST_F(DialogsTest, RoundStatisticsPanelFiguresAndButton) {
   state.screen = SCREEN_ROUND_OVER;
   state.round = 2;
   state.score = 3000;
   state.stock_end = 33;
   add_label(40);
   // Rest the waste top at the waste place, outside the panel.
   CARD *w = &state.cards[WASTE_POS];
   // At (369, 221) on the table the card is drawn at (407, 312), below and clear of the panel's
   // last row, 309.
   w->x = WASTE_X;
   w->y = WASTE_Y;
   for (int armed = 0; armed <= 1; armed++) {
      SCOPED_TRACE(armed);
      state.dialog_armed = armed;
      clear_bitmap(bmp);
      clear_bitmap(ref);
      dialog_draw(&state, bmp, data);
      int fill = makecol(137, 190, 234), frame_c = makecol(27, 79, 130), black = makecol(0, 0, 0);
      // Panel 251..390 by 171..309.
      EXPECT_EQ(getpixel(bmp, 251, 240), frame_c);
      EXPECT_EQ(getpixel(bmp, 250, 240), 0);
      EXPECT_EQ(getpixel(bmp, 390, 240), frame_c);
      EXPECT_EQ(getpixel(bmp, 391, 240), 0);
      EXPECT_EQ(getpixel(bmp, 320, 171), frame_c);
      EXPECT_EQ(getpixel(bmp, 320, 170), 0);
      EXPECT_EQ(getpixel(bmp, 254, 240), fill);
      // "OK" at (302, 281), 36 x 22: blue rim, black ring, bevel by the armed flag.
      EXPECT_EQ(getpixel(bmp, 310, 281), makecol(166, 203, 251));
      EXPECT_EQ(getpixel(bmp, 310, 282), black);
      // The row inside the black ring is light while the button is up and dark once it is armed.
      EXPECT_EQ(getpixel(bmp, 310, 283), armed ? makecol(69, 125, 195) : makecol(255, 255, 255));
      EXPECT_EQ(getpixel(bmp, 301, 290), fill);
      EXPECT_EQ(getpixel(bmp, 302, 290), makecol(166, 203, 251));

      // Every black pixel above the button: the two rules and the texts.
      hline(ref, 262, 203, 379, black);
      hline(ref, 316, 262, 364, black);
      textprintf_centre_ex(ref, heading(), 320, 182, black, -1, "Round %d Statistics", 2);
      const char *captions[] = {"Base", "Clear Bonus", "Card Bonus", "Total"};
      const int tops[] = {212, 229, 246, 266};
      // Base is 3000 plus the label's 40. The card bonus is 100 * (33 - 27) = 600, and 3040 + 1000
      // + 600 = 4640.
      const int figures[] = {3040, 1000, 600, 4640};
      for (int i = 0; i < 4; i++) {
         textprintf_ex(ref, body(), 279, tops[i], black, -1, "%s", captions[i]);
         textprintf_right_ex(ref, body(), 363, tops[i], black, -1, "%d", figures[i]);
      }
      EXPECT_EQ(colour_mismatches(bmp, ref, 254, 174, 387, 279, black), 0);
   }
   // The waste top lies beside the panel, to its lower right.
   EXPECT_EQ(sprite_misses(bmp, card_image(w, data), 407, 312), 0);
}

TEST_F(DialogsTest, WasteTopPassesUnderTheStatisticsPanelButOverTheGameOverPanel) {
   CARD *w = &state.cards[WASTE_POS];
   // Screen (256, 201): inside both panels, its pixel (10, 20) left of the
   // statistics' captions and below their heading.
   w->x = 218;
   w->y = 110;
   BITMAP *card = card_image(w, data);
   // A pixel of colour 0 is not drawn for a sprite, and the panel would show through it on both
   // screens, so the test needs an inked one.
   ASSERT_NE(getpixel(card, 10, 20), 0);
   state.screen = SCREEN_ROUND_OVER;
   dialog_draw(&state, bmp, data);
   // The panel's fill hides the card here, so the card must be drawn before the panel; on the
   // game-over screen the order is the other way round.
   EXPECT_EQ(getpixel(bmp, 266, 221), makecol(137, 190, 234));
   // Cleared so that nothing from the first dialog can stand in for the second.
   clear_bitmap(bmp);
   state.screen = SCREEN_GAME_OVER;
   dialog_draw(&state, bmp, data);
   EXPECT_EQ(getpixel(bmp, 266, 221), getpixel(card, 10, 20));
}

TEST_F(DialogsTest, GameOverPanelScoreBoxAndFinalScore) {
   state.screen = SCREEN_GAME_OVER;
   state.score = 5210;
   add_label(320);
   CARD *w = &state.cards[WASTE_POS];
   w->x = WASTE_X;
   w->y = WASTE_Y;
   dialog_draw(&state, bmp, data);
   int white = makecol(255, 255, 255), black = makecol(0, 0, 0);
   int frame_c = makecol(27, 79, 130);
   // Panel 205..435 by 175..305.
   EXPECT_EQ(getpixel(bmp, 205, 240), frame_c);
   EXPECT_EQ(getpixel(bmp, 204, 240), 0);
   EXPECT_EQ(getpixel(bmp, 435, 240), frame_c);
   EXPECT_EQ(getpixel(bmp, 436, 240), 0);
   // Score box outline 316..429 by 224..246, where the picture leaves it.
   BITMAP *pic = art(DAT_GAME_OVER_ART);
   // The picture's top left corner is at (211, 181), 6 px inside the panel. The bounds are tested
   // before the pixel is read, and colour 0 counts as a gap through which the box can be seen.
   auto under_picture = [&](int x, int y) {
      int i = x - 211, j = y - 181;
      return i >= 0 && j >= 0 && i < pic->w && j < pic->h && getpixel(pic, i, j) != 0;
   };
   int outline = 0, shown = 0;
   for (int x = 316; x <= 429; x++)
      for (int y : {224, 246}) {
         if (under_picture(x, y))
            continue;
         shown++;
         outline += getpixel(bmp, x, y) == white;
      }
   // Were the whole outline hidden by the picture, the comparison of 0 with 0 below would pass
   // without testing anything.
   EXPECT_GT(shown, 0);
   EXPECT_EQ(outline, shown);
   // "Play Again" at (290, 277).
   EXPECT_EQ(getpixel(bmp, 300, 277), makecol(166, 203, 251));
   EXPECT_EQ(getpixel(bmp, 300, 279), white);
   // The final score includes the label in flight: 5530, right edge 427.
   int t = text_height(heading());
   // Row 235 is the middle of the box, (224 + 246) / 2, and half the text height is taken off to
   // centre the figure on it. The value is 5210 + 320.
   textprintf_right_ex(ref, heading(), 427, 235 - t / 2, black, -1, "%d", 5530);
   // Makes sure the reference has black pixels in the area, as two areas without any would match
   // too.
   ASSERT_GT(count_colour(ref, 317, 225, 428, 245, black), 0);
   EXPECT_EQ(colour_mismatches(bmp, ref, 317, 225, 428, 245, black), 0);
}

TEST_F(DialogsTest, TitlePanelPictureAndPlayNow) {
   dialog_draw(&state, bmp, data);
   BITMAP *pic = art(DAT_TITLE_ART);
   EXPECT_EQ(sprite_misses(bmp, pic, 230, 121), 0);
   // Panel 230..411 by 121..359 (where the picture leaves it); the button at
   // (293, 331), 54 x 22, over both.
   auto panel_or_picture = [&](int x, int y, int panel) {
      int i = x - 230, j = y - 121;
      int p = i < pic->w && j < pic->h ? getpixel(pic, i, j) : 0;
      return p > 0 ? p : panel;
   };
   EXPECT_EQ(getpixel(bmp, 320, 359), panel_or_picture(320, 359, makecol(27, 79, 130)));
   EXPECT_EQ(getpixel(bmp, 320, 360), 0);
   EXPECT_EQ(getpixel(bmp, 300, 331), makecol(166, 203, 251));
   // The rim's last row is 331 + 22 = 353, so the button covers 23 rows; the row after it belongs
   // to the panel or picture again.
   EXPECT_EQ(getpixel(bmp, 300, 353), makecol(166, 203, 251));
   EXPECT_EQ(getpixel(bmp, 300, 354), panel_or_picture(300, 354, makecol(137, 190, 234)));
}

TEST_F(DialogsTest, NewRoundBannerInFrames1To99) {
   state.screen = SCREEN_ROUND_OVER;
   // The press only arms "OK"; the round is settled by the release in the first pass of the loop.
   frame(320, 290, 1);
   // Frame 1 is the one in which "OK" is released; play frames follow.
   for (int n = 1; n <= 100; n++) {
      SCOPED_TRACE(n);
      if (n == 1) {
         frame(320, 290, 0);
         ASSERT_EQ(state.screen, SCREEN_PLAY);
      } else {
         // From frame 2 on the play screen is active, so play_turn runs in place of the dialog.
         // The mouse rests in the corner with no button down, so that no card is played meanwhile.
         headless_mouse(0, 0, 0);
         play_turn(&state);
      }
      // Each frame is drawn on an empty bitmap, so a banner left over from the frame before cannot
      // be counted.
      clear_bitmap(bmp);
      draw_play_table(&state, bmp, data);
      // The banner's inside row above its text is all background while it shows.
      int blank = count_colour(bmp, 287, 228, 353, 228, 0);
      // The row from 287 to 353 is 353 - 287 + 1 = 67 pixels wide. In frame 100 the banner is gone
      // and the table's own pixels show in that row, so fewer are background.
      if (n <= 99)
         EXPECT_EQ(blank, 67);
      else
         EXPECT_LT(blank, 67);
   }
}

// labels_test.cpp: the score labels' flight, landing, flush and failed allocation.
#include "headless/headless.h"
#include "ui/label_view.h"
#include "shell/catalogue.h"
#include "support/flight_places.h"
#include "support/pixels.h"
#include "support/test_alloc.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs a list of score labels by hand, with no game around it: a test adds labels, calls
// labels_advance once per simulated frame and compares positions, order and returned points with
// numbers worked out beforehand. The fixture starts the headless library, resets the allocation
// counters and clears the list before a test, then flushes the list and expects nothing left
// allocated, so a leaked label fails the test. LabelDrawing adds fonts, a palette and a bitmap to
// this and checks single pixels of what labels_draw paints.
class Labels : public testing::Test {
 protected:
   LABEL_LIST list;
   void SetUp() override {
      headless_start(); // a 640 x 480 centre: (320, 240)
      test_alloc_reset();
      labels_clear(&list);
   }
   void TearDown() override {
      labels_flush(&list);
      EXPECT_EQ(test_alloc_live(), 0);
      test_alloc_reset();
   }
   std::vector<int> points_in_order() const {
      std::vector<int> points;
      for (const SCORE_LABEL *l = list.head; l; l = l->next)
         points.push_back(l->points);
      return points;
   }
};

TEST_F(Labels, StartAndTargetOnScreen) {
   labels_add(&list, 100, 200, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 40);
   ASSERT_NE(list.head, nullptr);
   const SCORE_LABEL *l = list.head;
   // 27 px right of and 20 px below the table point (38 + 100, 91 + 200).
   EXPECT_EQ(l->from_x, 165);
   EXPECT_EQ(l->from_y, 311);
   EXPECT_EQ(l->x, 165);
   EXPECT_EQ(l->y, 311);
   EXPECT_EQ(l->to_x, 320);
   EXPECT_EQ(l->to_y, 78);
   // Making a label does not step it. The first labels_advance does, and that step still shows the
   // starting place.
   EXPECT_EQ(l->step, 0);
   EXPECT_EQ(l->points, 40);
   EXPECT_EQ(l->animate, 1);
   EXPECT_EQ(l->next, nullptr);
}

TEST_F(Labels, FliesFiftyFramesAndLandsInTheFiftyFirst) {
   // In frame n the label has gone (n - 1) / 50 of the way, and the place is rounded down: in
   // frame 26 x is 165 + 155 * 25 / 50 = 242.5, so 242, and y is 311 - 233 * 25 / 50 = 194.5, so
   // 194.
   struct {
      int frame, x, y;
   } places[] = {{1, 165, 311}, {2, 168, 306}, {3, 171, 301}, {26, 242, 194}, {50, 316, 82}};
   // The second pass reuses the list the first one left empty, and expects a label without
   // animation to take the same 51 advances to pay out.
   for (int animate : {1, 0}) {
      SCOPED_TRACE(animate);
      labels_add(&list, 100, 200, LABEL_TARGET_X, LABEL_TARGET_Y, animate, 320);
      size_t next_place = 0;
      for (int frame = 1; frame <= 50; frame++) {
         ASSERT_EQ(labels_advance(&list), 0) << "frame " << frame;
         ASSERT_NE(list.head, nullptr) << "frame " << frame;
         EXPECT_EQ(labels_pending(&list), 320);
         if (next_place < 5 && places[next_place].frame == frame) {
            // Without animation the label waits at its start.
            EXPECT_EQ(list.head->x, animate ? places[next_place].x : 165) << "frame " << frame;
            EXPECT_EQ(list.head->y, animate ? places[next_place].y : 311) << "frame " << frame;
            next_place++;
         }
      }
      EXPECT_EQ(labels_advance(&list), 320);
      EXPECT_EQ(list.head, nullptr);
      EXPECT_EQ(labels_pending(&list), 0);
      EXPECT_EQ(test_alloc_live(), 0);
   }
}

// Every flight a label can make: a run label from each tableau place and a
// peak bonus label 40 px below it, each drawn place of its 50 frames against
// the exact floor of from + (to - from) * step / 50, worked out in integers.
TEST_F(Labels, EveryTableauPlaceMatchesTheExactFloor) {
   for (int slot = 0; slot < 28; slot++) {
      for (int below : {0, 40}) {
         TABLE_POINT card = dealt_place(slot);
         labels_add(&list, card.x, card.y + below, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 10);
         // 27 px right of and 20 px below the table point, to the score figure.
         int from_x = TABLE_ORIGIN_X + card.x + 27, from_y = TABLE_ORIGIN_Y + card.y + below + 20;
         for (int step = 0; step < 50; step++) {
            SCOPED_TRACE(testing::Message()
                         << "slot " << slot << " below " << below << " step " << step);
            ASSERT_EQ(labels_advance(&list), 0);
            ASSERT_EQ(list.head->x, exact_flight_floor(from_x, 320, step));
            ASSERT_EQ(list.head->y, exact_flight_floor(from_y, 78, step));
         }
         ASSERT_EQ(labels_advance(&list), 10);
         ASSERT_EQ(list.head, nullptr);
      }
   }
}

TEST_F(Labels, NewestFirstAndLandingInOrderOfMaking) {
   // Labels made in frames 1, 3 and 4 land in frames 51, 53 and 54.
   const int made_in[] = {1, 3, 4};
   const int points[] = {10, 20, 40};
   std::vector<int> landed(60, 0);
   int made = 0;
   for (int frame = 1; frame < 60; frame++) {
      // Adding comes before the frame's advance, so a label takes its first step in the frame it
      // is made: made in frame 3, it takes step 51 in frame 53.
      if (made < 3 && made_in[made] == frame) {
         labels_add(&list, 5 * frame, 113, LABEL_TARGET_X, LABEL_TARGET_Y, 1, points[made]);
         made++;
      }
      if (frame == 4) {
         EXPECT_EQ(points_in_order(), (std::vector<int>{40, 20, 10}));
      }
      landed[frame] = labels_advance(&list);
   }
   for (int frame = 1; frame < 60; frame++) {
      int want = frame == 51 ? 10 : frame == 53 ? 20 : frame == 54 ? 40 : 0;
      EXPECT_EQ(landed[frame], want) << "frame " << frame;
   }
}

TEST_F(Labels, LandedLabelLeavesItsNeighboursLinked) {
   // Whichever label lands, head, middle or tail, the others stay in order.
   for (int landing = 0; landing < 3; landing++) {
      SCOPED_TRACE(landing);
      labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 1);
      labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 2);
      labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 4);
      SCORE_LABEL *l = list.head;
      for (int i = 0; i < landing; i++)
         l = l->next;
      // With 50 steps behind it, this label lands in the next advance, while the other two take
      // their first step.
      l->step = 50;
      const int landing_points[] = {4, 2, 1};
      EXPECT_EQ(labels_advance(&list), landing_points[landing]);
      std::vector<int> rest;
      for (int p : {4, 2, 1})
         if (p != landing_points[landing])
            rest.push_back(p);
      EXPECT_EQ(points_in_order(), rest);
      // A step of exactly 1 shows that unlinking a label neither skipped its neighbour nor stepped
      // it twice.
      for (const SCORE_LABEL *r = list.head; r; r = r->next)
         EXPECT_EQ(r->step, 1);
      EXPECT_EQ(test_alloc_live(), 2);
      labels_flush(&list);
      labels_clear(&list);
   }
}

TEST_F(Labels, SameFrameLabelsLandTogether) {
   labels_add(&list, 86, 45, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 500);
   labels_add(&list, 86, 5, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 10);
   for (int frame = 1; frame <= 50; frame++)
      ASSERT_EQ(labels_advance(&list), 0);
   // Both labels reach step 51 in the same call, which must return the sum 500 + 10 and not one
   // label's points.
   EXPECT_EQ(labels_advance(&list), 510);
}

TEST_F(Labels, FlushReturnsTheSumAndFreesAll) {
   EXPECT_EQ(labels_flush(&list), 0);
   EXPECT_EQ(labels_pending(&list), 0);
   EXPECT_EQ(labels_advance(&list), 0);
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 10);
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 0, 20);
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 500);
   labels_advance(&list);
   EXPECT_EQ(labels_pending(&list), 530);
   EXPECT_EQ(test_alloc_live(), 3);
   EXPECT_EQ(labels_flush(&list), 530);
   EXPECT_EQ(test_alloc_live(), 0);
   // Before the labels_clear that callers add, the list already reads empty:
   // walking it or flushing it again touches no freed label.
   EXPECT_EQ(list.head, nullptr);
   EXPECT_EQ(labels_pending(&list), 0);
   EXPECT_EQ(labels_advance(&list), 0);
   EXPECT_EQ(labels_flush(&list), 0);
   EXPECT_EQ(test_alloc_live(), 0);
   labels_clear(&list);
   EXPECT_EQ(list.head, nullptr);
}

TEST_F(Labels, FailedAllocationDropsOnlyThatLabel) {
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 10);
   test_alloc_fail_all(1);
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 20);
   test_alloc_fail_all(0);
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 40);
   // A failed request counts as an attempt too, so three adds give three attempts but only two
   // labels.
   EXPECT_EQ(test_alloc_attempts(), 3);
   EXPECT_EQ(points_in_order(), (std::vector<int>{40, 10}));
   EXPECT_EQ(labels_pending(&list), 50);
   // The two surviving labels, 10 and 40, both land in frame 51, so the failed one neither pays
   // nor delays them.
   int credited = 0;
   for (int frame = 1; frame <= 51; frame++)
      credited += labels_advance(&list);
   EXPECT_EQ(credited, 50);
   EXPECT_EQ(test_alloc_live(), 0);
}

TEST_F(Labels, RandomFailuresNeverLeak) {
   test_alloc_fail_randomly(0.5, 1234);
   int made = 0;
   // Each label carries 1 point, so the pending sum is also the number of labels alive. Forty
   // advances are fewer than the 51 a landing takes, so no label leaves the list during the loop.
   for (int i = 0; i < 40; i++) {
      labels_add(&list, i, i, LABEL_TARGET_X, LABEL_TARGET_Y, i % 2, 1);
      made = labels_pending(&list);
      EXPECT_EQ(test_alloc_live(), made);
      labels_advance(&list);
   }
   // Both bounds are needed: they show that some allocations succeeded and some failed.
   EXPECT_GT(made, 0);
   EXPECT_LT(made, 40);
   EXPECT_EQ(labels_flush(&list), made);
   EXPECT_EQ(test_alloc_live(), 0);
   labels_clear(&list);
}

// Drawing with a stand-in archive: the library's own 8 x 8 font as the
// heading font and a grabbed 5 px wide font as the body font, so that a
// mix-up of the two moves the pill.
class LabelDrawing : public Labels {
 protected:
   DATAFILE archive[DAT_COUNT + 1] = {};
   BITMAP *glyphs = nullptr;
   FONT *narrow = nullptr;
   BITMAP *bmp = nullptr;
   int cream = 0, black = 0;
   PALETTE saved_palette;

   void SetUp() override {
      Labels::SetUp();
      // 26 glyphs in cells of 5 x 9, each with a 1 px border: the sheet is 1 + 26 * 6 = 157 px
      // wide and 11 high.
      const int w = 5, h = 9, count = '9' - ' ' + 1; // glyphs from ' ' to '9'
      glyphs = create_bitmap_ex(8, 1 + count * (w + 1), h + 2);
      // Colour 255 is the border by which the library's font grabber finds the glyphs; the loop
      // then cuts the cells out of it.
      clear_to_color(glyphs, 255);
      for (int i = 0; i < count; i++) {
         rectfill(glyphs, 1 + i * (w + 1), 1, i * (w + 1) + w, h, 0);
         putpixel(glyphs, 1 + i * (w + 1), 1, 1);
      }
      narrow = grab_font_from_bitmap(glyphs);
      ASSERT_NE(narrow, nullptr);
      // Four digits measure 4 * 5 = 20 px here and 4 * 8 = 32 px in the library's font. The
      // drawing tests rest on this difference.
      ASSERT_EQ(text_length(narrow, "1440"), 20);
      ASSERT_EQ(text_length(font, "1440"), 32);
      archive[DAT_FONT_BODY].dat = narrow;
      archive[DAT_FONT_HEADING].dat = font;
      archive[DAT_COUNT].type = DAT_END;
      // Entry 0 stays the background; 1 black, 2 the labels' cream.
      get_palette(saved_palette);
      PALETTE pal;
      for (int i = 0; i < PAL_SIZE; i++)
         pal[i] = (RGB){32, 0, 32, 0};
      pal[0] = pal[1] = (RGB){0, 0, 0, 0};
      pal[2] = (RGB){63, 63, 56, 0};
      // The palette must be in force before makecol below, which looks for the nearest entry in
      // it. 255, 255, 227 divided by 4 gives 63, 63, 56, the exact levels of entry 2.
      headless_set_palette(pal);
      bmp = headless_buffer();
      cream = makecol(255, 255, 227);
      black = makecol(0, 0, 0);
      // The tests take any nonzero pixel as painted, so cream must not fall on the background
      // entry.
      ASSERT_NE(cream, 0);
      ASSERT_NE(cream, black);
   }
   // The archive only borrows its fonts: the grabbed one is destroyed here, the library's own is
   // left alone. The base class comes last, with its flush and leak check.
   void TearDown() override {
      destroy_bitmap(bmp);
      destroy_font(narrow);
      destroy_bitmap(glyphs);
      headless_set_palette(saved_palette);
      Labels::TearDown();
   }
   int blacks_in(int x1, int y1, int x2, int y2) {
      return count_colour(bmp, x1, y1, x2, y2, black);
   }
};

TEST_F(LabelDrawing, PillPlacedByBodyWidthSizedByHeadingFont) {
   // Label at (200, 150) carrying 1440: measured 20 px in the body font, so
   // the pill's left edge is 200 - 10 - 10 = 180 and its top 140; it is
   // 32 + 15 = 47 px wide in the heading font, reaching x 227 and y 160.
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 0, 1440);
   list.head->x = 200;
   list.head->y = 150;
   labels_draw(&list, bmp, archive);
   const struct {
      int x, y, inside;
   } edges[] = {
       {180, 150, 1}, {179, 150, 0}, {227, 150, 1}, {228, 150, 0},
       {203, 140, 1}, {203, 139, 0}, {203, 160, 1}, {203, 161, 0},
   };
   for (const auto &e : edges)
      EXPECT_EQ(getpixel(bmp, e.x, e.y) != 0, e.inside == 1) << e.x << "," << e.y;
   // The figure: 32 px of black text centred on x 203, top at 150 - 4.
   EXPECT_GT(blacks_in(187, 146, 218, 153), 0);
   EXPECT_EQ(blacks_in(180, 140, 227, 160), blacks_in(187, 146, 218, 153));
   for (int x = 181; x < 187; x++)
      EXPECT_EQ(getpixel(bmp, x, 150), cream) << x;
}

TEST_F(LabelDrawing, OlderLabelsArePaintedOverNewerOnes) {
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 0, 7);    // older
   labels_add(&list, 0, 0, LABEL_TARGET_X, LABEL_TARGET_Y, 0, 1440); // newer
   // Both labels go to the same spot, so only the order of painting decides which figure shows.
   for (SCORE_LABEL *l = list.head; l; l = l->next) {
      l->x = 200;
      l->y = 150;
   }
   labels_draw(&list, bmp, archive);
   // The older pill covers x 188..211 (body width 5, heading width 8 + 15)
   // and its "7" stands at x 195..202; the newer figure shows only outside.
   EXPECT_EQ(blacks_in(189, 141, 194, 159), 0);
   EXPECT_EQ(blacks_in(203, 141, 210, 159), 0);
   EXPECT_GT(blacks_in(195, 146, 202, 153), 0);
   // The newer figure spans x 187..218, and its part past x 211 must survive, which proves that
   // the newer label was drawn at all.
   EXPECT_GT(blacks_in(212, 146, 218, 153), 0);
}

TEST_F(LabelDrawing, EmptyListDrawsNothing) {
   labels_draw(&list, bmp, archive);
   for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
         ASSERT_EQ(getpixel(bmp, x, y), 0) << x << "," << y;
}

} // namespace

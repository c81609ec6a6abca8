// picture_changes_test.cpp: the rectangles that cover every changed pixel, few of them, and none
// when nothing changed.
#include "headless/headless.h"
#include "platform/picture_changes.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Compares two 640 x 480 pictures that differ in known places and checks the rectangles
// picture_changes reports. The fixture fills one picture with a pattern and copies it to the
// other; a test then paints changes into the second and passes both on. The helper uncovered
// compares the pictures pixel by pixel, so coverage is judged independently of how the rectangles
// were found. One test holds count and area to limits per case, the other scatters pixels at
// random.
struct AREA {
   int x, y, w, h;
};

// Both limits are upper bounds, so changes may be merged or split differently as long as the
// result stays this tight.
struct CHANGE_CASE {
   const char *name;
   std::vector<AREA> areas; // filled with another colour in the second picture
   int most_rects;          // at most this many rectangles
   int most_pixels;         // covering at most this many pixels
};

// Every pixel where the pictures differ lies in a rectangle, and every rectangle lies in the
// picture.
int uncovered(BITMAP *a, BITMAP *b, const PICTURE_RECT *rects, int count) {
   int missed = 0;
   for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++) {
         if (getpixel(a, x, y) == getpixel(b, x, y))
            continue;
         bool in = false;
         // A rectangle holds x up to but not including x + w, and likewise for y. The search stops
         // at the first hit.
         for (int i = 0; i < count && !in; i++)
            in = x >= rects[i].x && x < rects[i].x + rects[i].w && y >= rects[i].y &&
                 y < rects[i].y + rects[i].h;
         missed += !in;
      }
   return missed;
}

class PictureChanges : public ::testing::Test {
 protected:
   BITMAP *before = nullptr, *now = nullptr;
   void SetUp() override {
      ASSERT_NE(headless_start(), nullptr);
      before = headless_buffer();
      now = headless_buffer();
      // The pattern gives values 0..199, so the colours 250 and 251 painted by the tests differ
      // from it at every pixel.
      for (int y = 0; y < 480; y++)
         for (int x = 0; x < 640; x++)
            putpixel(before, x, y, (x * 7 + y * 3) % 200);
      blit(before, now, 0, 0, 0, 0, 640, 480);
   }
   void TearDown() override {
      destroy_bitmap(before);
      destroy_bitmap(now);
   }
};

TEST_F(PictureChanges, CoverWhatChangedWithFewRectangles) {
   // Where two changes share rows, each rectangle may span the rows of both: rows 100..119 and
   // 105..124 together make 25, hence 2 * 40 * 25. The overlapping squares may be reported as one
   // box of 70 x 70.
   const CHANGE_CASE cases[] = {
       {"nothing", {}, 0, 0},
       {"top left pixel", {{0, 0, 1, 1}}, 1, 1},
       {"bottom right pixel", {{639, 479, 1, 1}}, 1, 1},
       {"a card", {{200, 150, 71, 96}}, 1, 71 * 96},
       {"far apart, the same rows", {{10, 100, 40, 20}, {580, 105, 40, 20}}, 2, 2 * 40 * 25},
       {"far apart, other rows", {{10, 10, 40, 20}, {500, 400, 60, 30}}, 2, 40 * 20 + 60 * 30},
       {"a card and a label", {{250, 300, 80, 100}, {270, 8, 50, 14}}, 2, 80 * 100 + 50 * 14},
       {"overlapping", {{100, 100, 50, 50}, {120, 120, 50, 50}}, 2, 70 * 70},
       {"the whole picture", {{0, 0, 640, 480}}, MAX_PICTURE_RECTS, 640 * 480},
   };
   for (const CHANGE_CASE &c : cases) {
      // Undoes the previous case, whose changes would otherwise be reported again.
      blit(before, now, 0, 0, 0, 0, 640, 480);
      for (const AREA &a : c.areas)
         rectfill(now, a.x, a.y, a.x + a.w - 1, a.y + a.h - 1, 250);
      PICTURE_RECT rects[MAX_PICTURE_RECTS];
      int count = picture_changes(now, before, rects);
      // Areas are summed per rectangle, so pixels shared by two rectangles count twice against the
      // limit.
      int pixels = 0;
      for (int i = 0; i < count; i++)
         pixels += rects[i].w * rects[i].h;
      EXPECT_EQ(uncovered(now, before, rects, count), 0) << c.name;
      EXPECT_LE(count, c.most_rects) << c.name;
      EXPECT_LE(pixels, c.most_pixels) << c.name;
      for (int i = 0; i < count; i++) {
         EXPECT_TRUE(rects[i].x >= 0 && rects[i].y >= 0 && rects[i].w > 0 && rects[i].h > 0 &&
                     rects[i].x + rects[i].w <= 640 && rects[i].y + rects[i].h <= 480)
             << c.name;
      }
   }
}

// Scattered single pixels, far more places than rectangles: all covered within the list's length.
TEST_F(PictureChanges, ScatteredPixelsStayWithinTheList) {
   // The fixed seed gives the same points in every run, so a failing round can be repeated.
   std::mt19937 random(7);
   for (int round = 0; round < 20; round++) {
      blit(before, now, 0, 0, 0, 0, 640, 480);
      for (int i = 0; i < 200; i++)
         putpixel(now, (int)(random() % 640), (int)(random() % 480), 251);
      PICTURE_RECT rects[MAX_PICTURE_RECTS];
      int count = picture_changes(now, before, rects);
      EXPECT_GT(count, 0);
      EXPECT_LE(count, MAX_PICTURE_RECTS);
      EXPECT_EQ(uncovered(now, before, rects, count), 0) << "round " << round;
   }
}

} // namespace

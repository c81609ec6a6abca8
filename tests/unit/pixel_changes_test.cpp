// pixel_changes_test.cpp: the rectangles that cover every changed pixel, few of them, and none
// when nothing changed.
#include "headless/headless.h"
#include "platform/pixel_changes.h"
#include <gtest/gtest.h>
#include <random>

namespace {

struct AREA {
   int x, y, w, h;
};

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
         for (int i = 0; i < count && !in; i++)
            in = x >= rects[i].x && x < rects[i].x + rects[i].w && y >= rects[i].y &&
                 y < rects[i].y + rects[i].h;
         missed += !in;
      }
   return missed;
}

const PICTURE_RECT WHOLE = {0, 0, 640, 480};

class PixelChanges : public ::testing::Test {
 protected:
   BITMAP *before = nullptr, *now = nullptr;
   void SetUp() override {
      ASSERT_NE(headless_start(), nullptr);
      before = headless_buffer();
      now = headless_buffer();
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

TEST_F(PixelChanges, CoverWhatChangedWithFewRectangles) {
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
      blit(before, now, 0, 0, 0, 0, 640, 480);
      for (const AREA &a : c.areas)
         rectfill(now, a.x, a.y, a.x + a.w - 1, a.y + a.h - 1, 250);
      PICTURE_RECT rects[MAX_PICTURE_RECTS];
      int count = pixel_changes(now, before, &WHOLE, 1, rects);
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
TEST_F(PixelChanges, ScatteredPixelsStayWithinTheList) {
   std::mt19937 random(7);
   for (int round = 0; round < 20; round++) {
      blit(before, now, 0, 0, 0, 0, 640, 480);
      for (int i = 0; i < 200; i++)
         putpixel(now, (int)(random() % 640), (int)(random() % 480), 251);
      PICTURE_RECT rects[MAX_PICTURE_RECTS];
      int count = pixel_changes(now, before, &WHOLE, 1, rects);
      EXPECT_GT(count, 0);
      EXPECT_LE(count, MAX_PICTURE_RECTS);
      EXPECT_EQ(uncovered(now, before, rects, count), 0) << "round " << round;
   }
}

// Only the areas given are looked at: what changed there is covered, what
// changed elsewhere is not reported, and areas that overlap or reach past the
// picture's edges are taken as far as they lie inside it.
TEST_F(PixelChanges, LookOnlyInsideTheGivenAreas) {
   struct AREA_CASE {
      const char *name;
      std::vector<PICTURE_RECT> areas;
      std::vector<AREA> changed;
      int reported; // pixels of changed that lie inside the areas
   };
   const AREA_CASE cases[] = {
       {"no area", {}, {{10, 10, 5, 5}}, 0},
       {"inside one", {{0, 0, 100, 100}}, {{10, 10, 5, 5}}, 25},
       {"outside", {{0, 0, 100, 100}}, {{300, 300, 5, 5}}, 0},
       {"across the edge", {{95, 95, 100, 100}}, {{90, 90, 10, 10}}, 25},
       {"two areas, one change each",
        {{0, 0, 50, 50}, {500, 400, 100, 50}},
        {{5, 5, 2, 2}, {550, 420, 3, 3}},
        13},
       {"overlapping areas", {{0, 0, 60, 60}, {40, 40, 60, 60}}, {{45, 45, 10, 10}}, 100},
       {"past the picture",
        {{600, 450, 100, 100}, {-20, -20, 30, 30}},
        {{630, 470, 10, 10}, {0, 0, 3, 3}},
        109},
   };
   for (const AREA_CASE &c : cases) {
      blit(before, now, 0, 0, 0, 0, 640, 480);
      for (const AREA &a : c.changed)
         rectfill(now, a.x, a.y, a.x + a.w - 1, a.y + a.h - 1, 250);
      PICTURE_RECT rects[MAX_PICTURE_RECTS];
      int count = pixel_changes(now, before, c.areas.data(), (int)c.areas.size(), rects);
      // The pixels that changed inside the areas, each one in a rectangle.
      int inside = 0, covered = 0;
      for (int y = 0; y < 480; y++)
         for (int x = 0; x < 640; x++) {
            if (getpixel(now, x, y) == getpixel(before, x, y))
               continue;
            bool in_area = false, in_rect = false;
            for (const PICTURE_RECT &a : c.areas)
               in_area |= x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
            for (int i = 0; i < count; i++)
               in_rect |= x >= rects[i].x && x < rects[i].x + rects[i].w && y >= rects[i].y &&
                          y < rects[i].y + rects[i].h;
            inside += in_area;
            covered += in_area && in_rect;
            EXPECT_FALSE(in_rect && !in_area)
                << c.name << ": reported outside the areas at " << x << ", " << y;
         }
      EXPECT_EQ(inside, c.reported) << c.name;
      EXPECT_EQ(covered, inside) << c.name;
      EXPECT_EQ(count == 0, c.reported == 0) << c.name;
      for (int i = 0; i < count; i++)
         EXPECT_TRUE(rects[i].x >= 0 && rects[i].y >= 0 && rects[i].w > 0 && rects[i].h > 0 &&
                     rects[i].x + rects[i].w <= 640 && rects[i].y + rects[i].h <= 480)
             << c.name;
   }
}

} // namespace

// deck_test.cpp: the faces of the built data.dat: double-ended courts, turned pips, clear gaps.
#include "shell/catalogue.h"
#include "headless/headless.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

const int W = 54, H = 72;

DATAFILE *archive() {
   static DATAFILE *dat = headless_start();
   return dat;
}

BITMAP *face(int suit, int rank) {
   return catalogue_bitmap(archive(), suit * 13 + rank - 1);
}

const char *suit_name[] = {"hearts", "clubs", "diamonds", "spades"};

// A connected patch of ink (any colour but the card's white), 8-connected,
// inside the card's edge and its rounded corners.
struct BLOB {
   std::vector<std::pair<int, int>> at; // (x, y), in scan order
   int x0 = W, y0 = H, x1 = -1, y1 = -1;
   double mid_x() const { return (x0 + x1) / 2.0; }
   double mid_y() const { return (y0 + y1) / 2.0; }
};

std::vector<BLOB> blobs(BITMAP *bmp) {
   int white = makecol(255, 255, 255);
   auto ink = [&](int x, int y) {
      bool corner = (x < 4 || x >= W - 4) && (y < 4 || y >= H - 4);
      return x >= 2 && y >= 2 && x < W - 2 && y < H - 2 && !corner && getpixel(bmp, x, y) != white;
   };
   std::vector<int> seen((size_t)W * H, 0);
   std::vector<BLOB> out;
   for (int y = 1; y < H - 1; y++)
      for (int x = 1; x < W - 1; x++) {
         if (!ink(x, y) || seen[y * W + x])
            continue;
         BLOB b;
         std::vector<std::pair<int, int>> todo = {{x, y}};
         seen[y * W + x] = 1;
         while (!todo.empty()) {
            auto p = todo.back();
            todo.pop_back();
            b.at.push_back(p);
            b.x0 = std::min(b.x0, p.first);
            b.x1 = std::max(b.x1, p.first);
            b.y0 = std::min(b.y0, p.second);
            b.y1 = std::max(b.y1, p.second);
            for (int dy = -1; dy <= 1; dy++)
               for (int dx = -1; dx <= 1; dx++) {
                  int nx = p.first + dx, ny = p.second + dy;
                  if (ink(nx, ny) && !seen[ny * W + nx]) {
                     seen[ny * W + nx] = 1;
                     todo.push_back({nx, ny});
                  }
               }
         }
         std::sort(b.at.begin(), b.at.end(), [](auto a, auto c) {
            return a.second != c.second ? a.second < c.second : a.first < c.first;
         });
         out.push_back(b);
      }
   return out;
}

// The corner indices lie in these boxes: the top-left one and its turn.
bool in_index_box(const BLOB &b) {
   return (b.x1 <= 11 && b.y1 <= 21) || (b.x0 >= W - 12 && b.y0 >= H - 22);
}

// Clear pixels between two patches, counted the way the eye does on a grid:
// the larger of the column and row distance, less one.
int clear_between(const BLOB &a, const BLOB &b) {
   int best = 1 << 20;
   for (auto p : a.at)
      for (auto q : b.at)
         best = std::min(best, std::max(abs(p.first - q.first), abs(p.second - q.second)) - 1);
   return best;
}

// Whether patch b is patch a moved (same shape and colours), turned through
// 180 degrees first when turned is set.
bool same_patch(BITMAP *bmp, const BLOB &a, const BLOB &b, bool turned) {
   if (a.at.size() != b.at.size() || a.x1 - a.x0 != b.x1 - b.x0 || a.y1 - a.y0 != b.y1 - b.y0)
      return false;
   for (auto p : a.at) {
      int dx = p.first - a.x0, dy = p.second - a.y0;
      int qx = turned ? b.x1 - dx : b.x0 + dx, qy = turned ? b.y1 - dy : b.y0 + dy;
      if (getpixel(bmp, p.first, p.second) != getpixel(bmp, qx, qy))
         return false;
   }
   return true;
}

class Deck : public ::testing::Test {
 protected:
   void SetUp() override { ASSERT_NE(archive(), nullptr); }
};

} // namespace

TEST_F(Deck, EveryCornerIndexIsTheOtherTurned) {
   for (int suit = 0; suit < 4; suit++)
      for (int rank = 1; rank <= 13; rank++) {
         BITMAP *bmp = face(suit, rank);
         int differ = 0, inked = 0;
         for (int y = 1; y <= 21; y++)
            for (int x = 1; x <= 11; x++) {
               int c = getpixel(bmp, x, y);
               differ += c != getpixel(bmp, W - 1 - x, H - 1 - y);
               inked += c != makecol(255, 255, 255);
            }
         EXPECT_EQ(differ, 0) << rank << " of " << suit_name[suit];
         // Rank and suit mark: a good part of the box is ink.
         EXPECT_GT(inked, 40) << rank << " of " << suit_name[suit];
      }
}

TEST_F(Deck, PipCardsShowTheirPipsWithTheLowerOnesTurnedAndClearGaps) {
   int least_to_index = 1 << 20, least_between = 1 << 20;
   for (int suit = 0; suit < 4; suit++)
      for (int rank = 2; rank <= 10; rank++) {
         BITMAP *bmp = face(suit, rank);
         std::vector<BLOB> all = blobs(bmp), pips, index;
         for (const BLOB &b : all)
            (in_index_box(b) ? index : pips).push_back(b);
         SCOPED_TRACE(std::to_string(rank) + " of " + suit_name[suit]);
         ASSERT_EQ((int)pips.size(), rank);
         ASSERT_GE(index.size(), 4u);   // rank and suit, twice
         const BLOB &upright = pips[0]; // the first in scan order stands in the top row
         ASSERT_LT(upright.y1, (H - 1) / 2.0);
         for (const BLOB &p : pips) {
            // Upper pips lie wholly above the card's middle, lower ones wholly below;
            // centre pips straddle it.
            if (p.y1 < (H - 1) / 2.0) {
               EXPECT_TRUE(same_patch(bmp, upright, p, false))
                   << "upper pip at " << p.x0 << "," << p.y0;
            } else if (p.y0 > (H - 1) / 2.0) {
               // Its place and pixels are those of an upper pip turned about the card's middle.
               bool found = false;
               for (const BLOB &q : pips)
                  found |=
                      q.x0 == W - 1 - p.x1 && q.y0 == H - 1 - p.y1 && same_patch(bmp, q, p, true);
               EXPECT_TRUE(found) << "lower pip at " << p.x0 << "," << p.y0;
            } else {
               EXPECT_TRUE(same_patch(bmp, upright, p, false))
                   << "centre pip at " << p.x0 << "," << p.y0;
            }
            for (const BLOB &i : index)
               least_to_index = std::min(least_to_index, clear_between(p, i));
            for (const BLOB &q : pips)
               if (&q != &p)
                  least_between = std::min(least_between, clear_between(p, q));
         }
      }
   EXPECT_GE(least_to_index, 2);
   EXPECT_GE(least_between, 2);
   RecordProperty("least_clear_pip_to_index", least_to_index);
   RecordProperty("least_clear_between_pips", least_between);
   printf("clear pixels: pip to index %d, between pips %d\n", least_to_index, least_between);
}

TEST_F(Deck, AcesShowOneLargePipInTheMiddle) {
   for (int suit = 0; suit < 4; suit++) {
      std::vector<BLOB> all = blobs(face(suit, 1)), pips;
      for (const BLOB &b : all)
         if (!in_index_box(b))
            pips.push_back(b);
      SCOPED_TRACE(suit_name[suit]);
      ASSERT_FALSE(pips.empty());
      // The Ace of spades may wear a ring around its pip; the largest patch is the pip.
      if (suit != 3) {
         EXPECT_EQ(pips.size(), 1u);
      }
      const BLOB *pip = &pips[0];
      for (const BLOB &b : pips)
         if (b.at.size() > pip->at.size())
            pip = &b;
      EXPECT_GE(pip->y1 - pip->y0 + 1, 22);
      EXPECT_NEAR(pip->mid_x(), (W - 1) / 2.0, 1.0);
      EXPECT_NEAR(pip->mid_y(), (H - 1) / 2.0, 1.5);
   }
}

TEST_F(Deck, CourtsAreDoubleEndedWithADividingLine) {
   for (int suit = 0; suit < 4; suit++)
      for (int rank = 11; rank <= 13; rank++) {
         BITMAP *bmp = face(suit, rank);
         // Every pixel of the upper half has its turn in the lower half; the
         // two middle rows, where the line divides them, are left out.
         int differ = 0;
         for (int y = 0; y < H / 2 - 1; y++)
            for (int x = 0; x < W; x++)
               differ += getpixel(bmp, x, y) != getpixel(bmp, W - 1 - x, H - 1 - y);
         EXPECT_EQ(differ, 0) << rank << " of " << suit_name[suit];
         // The dividing line: the middle rows carry one ink across the picture.
         int line = getpixel(bmp, W / 2, H / 2 - 1), across = 0;
         for (int x = 12; x < W - 12; x++)
            across += getpixel(bmp, x, H / 2 - 1) == line && getpixel(bmp, x, H / 2) == line;
         EXPECT_EQ(across, W - 24) << rank << " of " << suit_name[suit];
         EXPECT_NE(line, makecol(255, 255, 255));
      }
}

TEST_F(Deck, TwelveCourtsAreTwelveDifferentPictures) {
   // Outside the corner indices two courts differ in a good part of the
   // picture, not only in a suit mark: no court is another recoloured or with
   // another pip.
   int least = 1 << 20, least_in_shape = 1 << 20;
   for (int a = 0; a < 12; a++)
      for (int b = a + 1; b < 12; b++) {
         BITMAP *p = face(a / 3, 11 + a % 3), *q = face(b / 3, 11 + b % 3);
         int differ = 0, differ_in_shape = 0, white = makecol(255, 255, 255);
         for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
               bool index = (x <= 11 && y <= 21) || (x >= W - 12 && y >= H - 22);
               int c = getpixel(p, x, y), d = getpixel(q, x, y);
               if (index || c == d)
                  continue;
               differ++;
               // Where one is paper and the other is not, the shapes differ, not the colours.
               differ_in_shape += (c == white) != (d == white);
            }
         least = std::min(least, differ);
         least_in_shape = std::min(least_in_shape, differ_in_shape);
         EXPECT_GT(differ, 300) << "courts " << a << " and " << b;
         EXPECT_GT(differ_in_shape, 40) << "courts " << a << " and " << b;
      }
   printf("between two courts at least %d pixels differ, %d of them paper against ink\n", least,
          least_in_shape);
}

// palette_mix_test.cpp: the asset builder's colour mixes, the palette's ramps and the art's
// blends, rounded the same on every machine.
#include "palette_table.h"
#include <gtest/gtest.h>

namespace {

// Mixes of the palette's own colours, worked out by hand. The exact halves
// round up: i386's extended precision once took two of them down (117.5 and
// 237.5), and data.dat came out different there.
TEST(PaletteMix, ExactHalvesRoundUpAndTheRestToTheNearest) {
   struct CASE {
      const char *what;
      RGB8 a, b;
      int part, whole;
      RGB8 want;
   };
   const RGB8 white = {255, 255, 255}, felt = {68, 148, 90}, panel_fill = {137, 190, 234},
              gold = {236, 182, 42}, black = {0, 0, 0}, royal = {34, 70, 168};
   const CASE cases[] = {
       // 161.5, 201.5, 172.5
       {"ramp white felt 5, third", white, felt, 3, 6, {162, 202, 173}},
       // 99.17, 165.83, 117.5
       {"ramp white felt 5, fifth", white, felt, 5, 6, {99, 166, 118}},
       // 156.67, 200.83, 237.5
       {"ramp panel_fill white 5, first", panel_fill, white, 1, 6, {157, 201, 238}},
       // 200.6, 154.7, 35.7
       {"the Ace of spades' ring: gold 15/100 to black", gold, black, 15, 100, {201, 155, 36}},
       // 100.3, 125.5, 194.1
       {"the striped robe: royal 3/10 to white", royal, white, 3, 10, {100, 126, 194}},
       {"none of the way", gold, royal, 0, 4, gold},
       {"all the way", gold, royal, 4, 4, royal},
   };
   for (const CASE &c : cases) {
      RGB8 m = rgb_mix(c.a, c.b, c.part, c.whole);
      EXPECT_EQ(m.r, c.want.r) << c.what;
      EXPECT_EQ(m.g, c.want.g) << c.what;
      EXPECT_EQ(m.b, c.want.b) << c.what;
   }
}

} // namespace

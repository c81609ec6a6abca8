// waste_test.cpp: moves onto the waste and the card flights there.
#include "rules/waste.h"
#include "support/flight_places.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <vector>

namespace {

struct POINT {
   int x, y;
};

// Places of a card after each of its 51 flight steps.
std::vector<POINT> fly(int x, int y) {
   CARD cards[CARD_COUNT];
   srand(3);
   deal_cards(cards);
   cards[0].x = x;
   cards[0].y = y;
   move_to_waste(cards, 0, 1);
   std::vector<POINT> places;
   for (int i = 0; i < 51; i++) {
      step_flight(&cards[WASTE_POS]);
      places.push_back({cards[WASTE_POS].x, cards[WASTE_POS].y});
   }
   EXPECT_EQ(cards[WASTE_POS].flying, 0);
   EXPECT_EQ(cards[WASTE_POS].step, 51u);
   return places;
}

// Flights from three places: each step truncates the whole sum from + (to -
// from) * step / 50 toward zero (so a leftward flight is not off by one), and
// the 51st call lands on the waste.
TEST(Flight, KnownPlacesStepByStep) {
   struct CHECKPOINT {
      int call, x, y; // places[call]
   };
   struct FLIGHT_CASE {
      const char *name;
      POINT from;
      POINT first_six[6];
      std::vector<CHECKPOINT> later;
   };
   const FLIGHT_CASE cases[] = {
       // 7.28 px right and 2.16 px down per step.
       {"from the bottom left card",
        {5, 113},
        {{5, 113}, {12, 115}, {19, 117}, {26, 119}, {34, 121}, {41, 123}},
        {{25, 187, 167}, {49, 361, 218}, {50, 369, 221}}},
       // 2.44 px left per step; truncating only the offset would give 489 in the second call.
       {"leftwards, the whole sum truncated",
        {491, 113},
        {{491, 113}, {488, 115}, {486, 117}, {483, 119}, {481, 121}, {478, 123}},
        {{49, 371, 218}, {50, 369, 221}}},
       {"from the last stock place, level",
        {291, 221},
        {{291, 221}, {292, 221}, {294, 221}, {295, 221}, {297, 221}, {298, 221}},
        {{25, 330, 221}, {49, 367, 221}, {50, 369, 221}}},
   };
   for (const FLIGHT_CASE &c : cases) {
      SCOPED_TRACE(c.name);
      std::vector<POINT> places = fly(c.from.x, c.from.y);
      for (int i = 0; i < 6; i++) {
         EXPECT_EQ(places[i].x, c.first_six[i].x) << "call " << i + 1;
         EXPECT_EQ(places[i].y, c.first_six[i].y) << "call " << i + 1;
      }
      for (const CHECKPOINT &k : c.later) {
         EXPECT_EQ(places[k.call].x, k.x) << "call " << k.call + 1;
         EXPECT_EQ(places[k.call].y, k.y) << "call " << k.call + 1;
      }
   }
   // A level flight stays level all the way.
   for (const POINT &p : fly(291, 221))
      EXPECT_EQ(p.y, 221);
}

// Every flight a card can make: from each place the deal puts a card on, every
// step against the exact floor of from + (to - from) * step / 50, worked out
// in integers, and the 51st call exactly on the waste.
TEST(Flight, EveryTablePlaceMatchesTheExactFloor) {
   for (const TABLE_POINT &from : dealt_places()) {
      std::vector<POINT> places = fly(from.x, from.y);
      for (int k = 0; k <= 50; k++) {
         SCOPED_TRACE(testing::Message() << "from (" << from.x << ", " << from.y << ") step " << k);
         ASSERT_EQ(places[k].x, exact_flight_floor(from.x, WASTE_TABLE_X, k));
         ASSERT_EQ(places[k].y, exact_flight_floor(from.y, WASTE_TABLE_Y, k));
      }
   }
}

// Not only the game's places: between any two places of the screen, every
// step is the exact floor. (Truncating a long double missed it in 20 of the
// flights from 0..640 to the waste on x86-64 and put slot 18's card at 186
// for 187 on ppc64el.)
TEST(Flight, EveryScreenPlaceMatchesTheExactFloor) {
   int wrong = 0;
   for (int from = 0; from <= 640; from++)
      for (int to = 0; to <= 640; to++)
         for (int k = 0; k <= 50; k++)
            if (flight_position(from, to, (unsigned)k) != exact_flight_floor(from, to, k) &&
                ++wrong <= 5)
               ADD_FAILURE() << from << " -> " << to << " step " << k << ": "
                             << flight_position(from, to, (unsigned)k) << ", not "
                             << exact_flight_floor(from, to, k);
   EXPECT_EQ(wrong, 0);
}

TEST(Flight, PositionTruncatesTowardZero) {
   const struct {
      int from, to;
      unsigned step;
      int want;
   } cases[] = {
       {0, 100, 50, 100}, {0, 100, 1, 2},  {0, 99, 1, 1}, {10, 0, 1, 9},       {0, -1, 1, 0},
       {0, -99, 1, -1},   {-10, 0, 1, -9}, {7, 7, 33, 7}, {165, 320, 25, 242}, {311, 78, 49, 82},
   };
   for (const auto &c : cases)
      EXPECT_EQ(flight_position(c.from, c.to, c.step), c.want)
          << c.from << " -> " << c.to << " step " << c.step;
}

TEST(Flight, CardNotFlyingIsLeftAlone) {
   CARD card = {};
   card.x = 40;
   card.y = 50;
   card.from_x = 1;
   card.to_x = 300;
   card.step = 7;
   step_flight(&card);
   EXPECT_EQ(card.x, 40);
   EXPECT_EQ(card.y, 50);
   EXPECT_EQ(card.step, 7u);
   EXPECT_EQ(card.flying, 0);
}

class MoveToWaste : public testing::TestWithParam<int> {};

TEST_P(MoveToWaste, ShiftsTheRestAndMakesTheWasteTop) {
   int position = GetParam();
   for (int animate : {0, 1}) {
      SCOPED_TRACE(animate);
      CARD cards[CARD_COUNT];
      srand(21);
      deal_cards(cards);
      CARD before[CARD_COUNT];
      for (int p = 0; p < CARD_COUNT; p++) {
         cards[p].from_x = cards[p].from_y = cards[p].to_x = cards[p].to_y = -5;
         cards[p].step = 99;
         before[p] = cards[p];
      }
      move_to_waste(cards, position, animate);

      for (int p = 0; p < position; p++)
         EXPECT_EQ(cards[p].slot, before[p].slot) << "position " << p;
      for (int p = position; p < WASTE_POS; p++) {
         EXPECT_EQ(cards[p].slot, before[p + 1].slot) << "position " << p;
         EXPECT_EQ(cards[p].pile, before[p + 1].pile);
         EXPECT_EQ(cards[p].face_up, before[p + 1].face_up);
      }
      const CARD &top = cards[WASTE_POS];
      const CARD &old = before[position];
      EXPECT_EQ(top.slot, old.slot);
      EXPECT_EQ(top.suit, old.suit);
      EXPECT_EQ(top.rank, old.rank);
      EXPECT_EQ(top.cover_left, old.cover_left);
      EXPECT_EQ(top.cover_right, old.cover_right);
      EXPECT_EQ(top.face_up, 1);
      EXPECT_EQ(top.pile, PILE_WASTE);
      if (animate) {
         // It keeps its old place for now and flies from there.
         EXPECT_EQ(top.flying, 1);
         EXPECT_EQ(top.x, old.x);
         EXPECT_EQ(top.y, old.y);
         EXPECT_EQ(top.from_x, old.x);
         EXPECT_EQ(top.from_y, old.y);
         EXPECT_EQ(top.to_x, 369);
         EXPECT_EQ(top.to_y, 221);
         EXPECT_EQ(top.step, 0u);
      } else {
         EXPECT_EQ(top.flying, 0);
         EXPECT_EQ(top.x, 369);
         EXPECT_EQ(top.y, 221);
         EXPECT_EQ(top.from_x, -5);
         EXPECT_EQ(top.to_x, -5);
         EXPECT_EQ(top.step, 99u);
         CARD still = top;
         step_flight(&cards[WASTE_POS]);
         EXPECT_EQ(cards[WASTE_POS].x, still.x);
         EXPECT_EQ(cards[WASTE_POS].step, still.step);
      }
   }
}

// The first tableau card, a bottom-row card, the last stock card (which
// trades places with the waste top) and the waste top itself.
INSTANTIATE_TEST_SUITE_P(Positions, MoveToWaste, testing::Values(0, 18, 50, 51));

} // namespace

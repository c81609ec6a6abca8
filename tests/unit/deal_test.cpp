// deal_test.cpp: the deal's layout, shuffle and the choice of card picture.
#include "rules/cards.h"
#include "ui/card_view.h"
#include "shell/catalogue.h"
#include <gtest/gtest.h>
#include <set>
#include <stdlib.h>
#include <utility>

namespace {

struct SLOT_PLACE {
   int slot, x, y, cover_left, cover_right;
};

// Tableau places worked out from the three peaks: x = 27 column + 5,
// y = 36 row + 5; each card of rows 0..2 is covered by the two cards one
// row down, one column to either side.
const SLOT_PLACE tableau_places[TABLEAU_COUNT] = {
    {0, 86, 5, 3, 4},       {1, 248, 5, 5, 6},      {2, 410, 5, 7, 8},      {3, 59, 41, 9, 10},
    {4, 113, 41, 10, 11},   {5, 221, 41, 12, 13},   {6, 275, 41, 13, 14},   {7, 383, 41, 15, 16},
    {8, 437, 41, 16, 17},   {9, 32, 77, 18, 19},    {10, 86, 77, 19, 20},   {11, 140, 77, 20, 21},
    {12, 194, 77, 21, 22},  {13, 248, 77, 22, 23},  {14, 302, 77, 23, 24},  {15, 356, 77, 24, 25},
    {16, 410, 77, 25, 26},  {17, 464, 77, 26, 27},  {18, 5, 113, -1, -1},   {19, 59, 113, -1, -1},
    {20, 113, 113, -1, -1}, {21, 167, 113, -1, -1}, {22, 221, 113, -1, -1}, {23, 275, 113, -1, -1},
    {24, 329, 113, -1, -1}, {25, 383, 113, -1, -1}, {26, 437, 113, -1, -1}, {27, 491, 113, -1, -1},
};

TEST(Deal, TableauPlacesAndCovers) {
   CARD cards[CARD_COUNT];
   srand(7);
   deal_cards(cards);
   for (const SLOT_PLACE &place : tableau_places) {
      SCOPED_TRACE(place.slot);
      const CARD &card = cards[place.slot];
      EXPECT_EQ(card.x, place.x);
      EXPECT_EQ(card.y, place.y);
      if (place.cover_left >= 0) {
         EXPECT_EQ(card.cover_left, place.cover_left);
         EXPECT_EQ(card.cover_right, place.cover_right);
      } else {
         EXPECT_EQ(card.cover_left, -1);
         EXPECT_EQ(card.cover_right, -1);
      }
   }
}

TEST(Deal, StockFanAndWastePlaces) {
   CARD cards[CARD_COUNT];
   srand(7);
   deal_cards(cards);
   // The fan starts at table (5, 221) and steps 13 px right per card.
   for (int s = STOCK_FIRST; s < WASTE_POS; s++) {
      SCOPED_TRACE(s);
      EXPECT_EQ(cards[s].x, 5 + 13 * (s - STOCK_FIRST));
      EXPECT_EQ(cards[s].y, 221);
   }
   EXPECT_EQ(cards[50].x, 291);
   EXPECT_EQ(cards[WASTE_POS].x, 369);
   EXPECT_EQ(cards[WASTE_POS].y, 221);
}

TEST(Deal, FacesPilesAndSlotsOverManySeeds) {
   CARD cards[CARD_COUNT];
   for (unsigned seed = 0; seed < 300; seed++) {
      SCOPED_TRACE(seed);
      srand(seed);
      deal_cards(cards);
      std::set<std::pair<int, int>> seen;
      for (int p = 0; p < CARD_COUNT; p++) {
         const CARD &card = cards[p];
         int want_pile = p < 28 ? PILE_TABLEAU : p < 51 ? PILE_STOCK : PILE_WASTE;
         int want_face_up = (p >= 18 && p < 28) || p == 51;
         ASSERT_EQ(card.pile, want_pile) << "position " << p;
         ASSERT_EQ(card.face_up, want_face_up) << "position " << p;
         ASSERT_EQ(card.slot, p);
         ASSERT_EQ(card.flying, 0);
         ASSERT_GE(card.suit, 0);
         ASSERT_LE(card.suit, 3);
         ASSERT_GE(card.rank, 1);
         ASSERT_LE(card.rank, 13);
         seen.insert({card.suit, card.rank});
      }
      ASSERT_EQ(seen.size(), 52u) << "the deal is not a permutation of the deck";
   }
}

TEST(Deal, ShuffleIsThousandSwapsOfTwoDraws) {
   for (unsigned seed : {1u, 42u, 2024u, 99999u}) {
      SCOPED_TRACE(seed);
      // Reference: ordered deck, then a = rand() % 52, b = rand() % 52, swap.
      int suit[CARD_COUNT], rank[CARD_COUNT];
      for (int i = 0; i < CARD_COUNT; i++) {
         suit[i] = i / 13;
         rank[i] = i % 13 + 1;
      }
      srand(seed);
      for (int i = 0; i < 1000; i++) {
         int a = rand() % 52;
         int b = rand() % 52;
         std::swap(suit[a], suit[b]);
         std::swap(rank[a], rank[b]);
      }
      int next_after_reference = rand();

      CARD cards[CARD_COUNT];
      srand(seed);
      deal_cards(cards);
      EXPECT_EQ(rand(), next_after_reference) << "the deal did not draw exactly 2000 numbers";
      for (int p = 0; p < CARD_COUNT; p++) {
         EXPECT_EQ(cards[p].suit, suit[p]) << "position " << p;
         EXPECT_EQ(cards[p].rank, rank[p]) << "position " << p;
      }
   }
}

TEST(Deal, ResultIgnoresEarlierTableContents) {
   CARD fresh[CARD_COUNT], reused[CARD_COUNT];
   srand(5);
   deal_cards(fresh);
   for (CARD &card : reused) {
      card.face_up = 1;
      card.flying = 1;
      card.pile = PILE_WASTE;
      card.x = card.y = -77;
   }
   srand(5);
   deal_cards(reused);
   for (int p = 0; p < CARD_COUNT; p++) {
      EXPECT_EQ(reused[p].suit, fresh[p].suit);
      EXPECT_EQ(reused[p].rank, fresh[p].rank);
      EXPECT_EQ(reused[p].x, fresh[p].x);
      EXPECT_EQ(reused[p].face_up, fresh[p].face_up);
      EXPECT_EQ(reused[p].flying, 0);
      EXPECT_EQ(reused[p].pile, fresh[p].pile);
   }
}

TEST(CardImage, FaceOrBack) {
   struct {
      int suit, rank, face_up, object;
   } cases[] = {
       {0, 1, 1, 0},   {0, 13, 1, 12}, {1, 1, 1, 13}, {2, 1, 1, 26},
       {3, 13, 1, 51}, {1, 7, 1, 19},  {0, 1, 0, 52}, {3, 13, 0, 52},
   };
   DATAFILE archive[DAT_COUNT + 1] = {};
   int markers[DAT_COUNT];
   for (int i = 0; i < DAT_COUNT; i++)
      archive[i].dat = &markers[i];
   for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "suit " << c.suit << " rank " << c.rank << " up " << c.face_up);
      CARD card = {};
      card.suit = c.suit;
      card.rank = (uint16_t)c.rank;
      card.face_up = c.face_up;
      EXPECT_EQ(card_image_index(&card), c.object);
      EXPECT_EQ((void *)card_image(&card, archive), (void *)&markers[c.object]);
   }
}

} // namespace

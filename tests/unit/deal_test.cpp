// deal_test.cpp: the deal's layout, shuffle and the choice of card picture.
#include "rules/cards.h"
#include "ui/card_view.h"
#include "shell/catalogue.h"
#include <gtest/gtest.h>
#include <set>
#include <string.h>
#include <stdlib.h>

namespace {

// Runs deal_cards and checks the table it leaves: tableau and stock places, covers, piles, facing
// and slot numbers, the exact card order for fixed seeds, and that old card contents do not leak
// into a new deal. Each of those tests calls srand just before the deal, because the deal draws
// from the shared rand() sequence. The last test stands apart and checks which archive object is
// picked for a card. A cover of -1 in SLOT_PLACE marks a card with nothing lying on it.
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
   // Slot 4, for example, is at column 4, row 1: x = 27 * 4 + 5 = 113, y = 36 + 5 = 41. Its covers
   // 10 and 11 are in row 2 at columns 3 and 5.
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
   // A plain number beside the formula, so a changed STOCK_FIRST cannot pass unnoticed: 5 + 13 *
   // 22 = 291 for the 23rd fan card. The waste place stands apart from the fan, whose next step
   // would be 304.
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
         // Only the bottom tableau row, 18 to 27, and the first waste card start face up.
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
      // The set drops duplicates, so 52 entries within the suit and rank ranges checked above mean
      // that each card occurs exactly once.
      ASSERT_EQ(seen.size(), 52u) << "the deal is not a permutation of the deck";
   }
}

// The table's cards for known seeds of glibc's rand(), as the rules' own
// model of the deal (tests/data/make_replay.py) works them out: each card as
// suit * 13 + rank - 1, by position. The deal takes 2,000 numbers from rand(),
// no more, so that what follows (the next deal, the replay) draws the same.
TEST(Deal, KnownSeedsDealKnownTables) {
   struct SEED_CASE {
      unsigned seed;
      int cards[CARD_COUNT];
   };
   const SEED_CASE cases[] = {
       {1, {19, 37, 21, 46, 45, 16, 47, 43, 14, 18, 36, 31, 1,  7,  25, 49, 28, 48,
            13, 6,  24, 9,  44, 32, 35, 50, 4,  22, 20, 33, 10, 12, 42, 15, 40, 34,
            0,  30, 51, 17, 23, 8,  39, 5,  26, 3,  29, 11, 41, 2,  27, 38}},
       {42, {32, 25, 43, 20, 11, 48, 47, 17, 12, 10, 29, 18, 49, 8,  13, 24, 45, 16,
             14, 2,  15, 44, 34, 23, 35, 36, 1,  41, 28, 7,  50, 21, 31, 30, 51, 27,
             26, 0,  22, 46, 38, 39, 42, 4,  19, 5,  40, 3,  37, 33, 9,  6}},
       {2024, {38, 39, 23, 9,  47, 35, 20, 29, 8,  33, 15, 3,  42, 21, 36, 18, 37, 49,
               32, 4,  7,  41, 31, 14, 13, 28, 30, 34, 25, 24, 19, 43, 12, 2,  11, 48,
               1,  17, 10, 45, 40, 0,  46, 51, 26, 5,  50, 16, 6,  22, 44, 27}},
   };
   for (const SEED_CASE &c : cases) {
      SCOPED_TRACE(c.seed);
      srand(c.seed);
      // Passes over 2000 numbers to learn the one after them. The deal then runs from the same
      // seed, and drawing one number more or fewer would leave rand() at a different place in its
      // sequence.
      for (int i = 0; i < 2000; i++)
         (void)rand();
      int next = rand();

      CARD cards[CARD_COUNT];
      srand(c.seed);
      deal_cards(cards);
      EXPECT_EQ(rand(), next) << "the deal did not draw exactly 2000 numbers";
      // Seed 1 has 19 at position 0, which is suit 1, rank 7: 1 * 13 + 7 - 1.
      for (int p = 0; p < CARD_COUNT; p++)
         EXPECT_EQ(cards[p].suit * 13 + cards[p].rank - 1, c.cards[p]) << "position " << p;
   }
}

TEST(Deal, ResultIgnoresEarlierTableContents) {
   CARD fresh[CARD_COUNT], reused[CARD_COUNT];
   srand(5);
   deal_cards(fresh);
   // Fills the records with junk, then gives some fields plausible stale values, so a field the
   // deal forgets to write shows up in the comparison.
   memset(reused, 0xA5, sizeof reused);
   for (CARD &card : reused) {
      card.face_up = 1;
      card.flying = 1;
      card.pile = PILE_WASTE;
      card.x = card.y = -77;
   }
   // With the same seed both deals draw the same numbers, so a difference can only come from what
   // the records held before.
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
   const struct {
      int suit, rank, face_up, object;
   } cases[] = {
       {0, 1, 1, 0},   {0, 13, 1, 12}, {1, 1, 1, 13}, {2, 1, 1, 26},
       {3, 13, 1, 51}, {1, 7, 1, 19},  {0, 1, 0, 52}, {3, 13, 0, 52},
   };
   // No pictures are loaded. Each entry points to its own int, so the address returned by
   // card_image tells which object was chosen; the ints themselves are never read.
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
      // Face up, suit 1 rank 7 gives 13 + 7 - 1 = 19; face down, any card gives the back, 52.
      EXPECT_EQ(card_image_index(&card), c.object);
      EXPECT_EQ((void *)card_image(&card, archive), (void *)&markers[c.object]);
   }
}

} // namespace

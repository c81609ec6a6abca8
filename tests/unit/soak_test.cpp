// soak_test.cpp: a million frames of seeded random input through the real
// frame functions, with the table, the score and the labels checked after
// every frame against a small model of the rules.
#include "shell/frame.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "support/flight_places.h"
#include "support/run_points.h"
#include "support/tableau_count.h"
#include "support/test_alloc.h"
#include "support/fresh_game.h"
#include "support/greedy.h"
#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <random>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const long SOAK_FRAMES = 1000000;
// Drawing is most of a frame's cost (drawing all million frames takes about
// two minutes): every 16th frame is drawn, and every frame that changed the
// screen. Both builds then play the million frames in under a minute.
const long DRAW_EVERY = 16;
// Keys waiting in the library's buffer at most; the buffer itself holds
// fewer than 64.
const size_t KEYS_AHEAD = 12;

// Hit rectangles and table places from the layout (tests/data/places.txt).
typedef PLACE_RECT RECT;
const RECT &EXIT_GAME = EXIT_GAME_RECT;
const RECT &PLAY_NOW = PLAY_NOW_RECT;
const RECT &OK_BUTTON = OK_RECT;
const RECT &PLAY_AGAIN = PLAY_AGAIN_RECT;
const RECT &EMPTY_STOCK = EMPTY_STOCK_RECT;
const RECT &WASTE_PLACE = WASTE_RECT;
const int *const COVER = TABLEAU_COVER;

int deal_x(int slot) {
   return dealt_place(slot).x;
}
int deal_y(int slot) {
   return dealt_place(slot).y;
}

struct COUNTS {
   long draws, moves, peaks, rounds_cleared, rounds_started, game_overs, new_games, quits_exit,
       quits_esc, animate_off_frames, drawn;
};

class Soak : public testing::Test {
 protected:
   GAME_STATE st;
   DATAFILE *data = nullptr;
   BITMAP *buffer = nullptr;
   std::mt19937 rng{20240611};
   std::deque<int> keys; // what the library's key buffer holds, oldest first
   COUNTS counts = {};
   long frame_no = 0;

   void SetUp() override {
      data = headless_start();
      ASSERT_NE(data, nullptr);
      buffer = headless_buffer();
      test_alloc_reset();
      close_requested.store(0);
      fresh_game(&st, 91, SCREEN_TITLE);
   }
   void TearDown() override {
      destroy_bitmap(buffer);
      headless_release_keys();
      test_alloc_reset();
   }

   int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
   bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

   void point_in(const RECT &r, int margin, int *x, int *y) {
      *x = uniform(r.x1 - margin, r.x2 + margin);
      *y = uniform(r.y1 - margin, r.y2 + margin);
   }
   RECT card_rect(int tx, int ty) {
      int x = TABLE_ORIGIN_X + tx, y = TABLE_ORIGIN_Y + ty;
      return {x, y, x + CARD_REACH_X, y + CARD_REACH_Y};
   }

   // A face-up tableau card that may go onto the waste, or -1.
   int matching_card() {
      int found[28];
      int n = greedy_matches(&st, found);
      return n ? found[uniform(0, n - 1)] : -1;
   }

   // Where the next press goes: a good move, a card place, a button of any
   // screen, the empty stock place or anywhere at all.
   void pick_target(int *x, int *y) {
      int kind = uniform(0, 99);
      if (kind < 45) {
         if (st.screen != SCREEN_PLAY) {
            const RECT &r = st.screen == SCREEN_TITLE        ? PLAY_NOW
                            : st.screen == SCREEN_ROUND_OVER ? OK_BUTTON
                                                             : PLAY_AGAIN;
            point_in(r, 0, x, y);
            return;
         }
         int p = matching_card();
         if (p >= 0) {
            *x = TABLE_ORIGIN_X + st.cards[p].x + uniform(5, 50);
            *y = TABLE_ORIGIN_Y + st.cards[p].y + uniform(45, 70);
         } else if (st.stock_end > 28) {
            point_in(card_rect(deal_x(st.stock_end - 1), deal_y(st.stock_end - 1)), 0, x, y);
         } else {
            point_in(EMPTY_STOCK, 0, x, y);
         }
      } else if (kind < 55) {
         int s = uniform(0, 27);
         point_in(card_rect(deal_x(s), deal_y(s)), 0, x, y);
      } else if (kind < 63) {
         int s = uniform(28, 50);
         point_in(card_rect(deal_x(s), deal_y(s)), 0, x, y);
      } else if (kind < 67) {
         point_in(WASTE_PLACE, 0, x, y);
      } else if (kind < 72) {
         point_in(EXIT_GAME, 2, x, y);
      } else if (kind < 84) {
         const RECT *buttons[] = {&PLAY_NOW, &OK_BUTTON, &PLAY_AGAIN};
         point_in(*buttons[uniform(0, 2)], 2, x, y);
      } else if (kind < 89) {
         point_in(EMPTY_STOCK, 1, x, y);
      } else {
         *x = uniform(0, 639);
         *y = uniform(0, 479);
      }
   }

   int pick_buttons() {
      int b = uniform(0, 99);
      return b < 72 ? 1 : b < 82 ? 2 : b < 90 ? 3 : b < 95 ? 4 : 0;
   }
   int pick_hold() {
      int h = uniform(0, 99);
      return h < 50 ? uniform(1, 3) : h < 90 ? uniform(4, 60) : uniform(61, 400);
   }

   void check_table(const char *when);
   void check_frame(const GAME_STATE &before, int before_total, int quit_expected);
   void run_frame(int x, int y, int buttons);
};

// The table as the rules keep it: a permutation of the deck, tableau then
// stock then waste, each card in its place, the slot index up to date.
void Soak::check_table(const char *when) {
   int seen_card[52] = {}, seen_slot[52] = {};
   int p = 0;
   for (int q = 0; q < 52; q++) {
      const CARD &c = st.cards[q];
      ASSERT_TRUE(c.suit >= 0 && c.suit <= 3 && c.rank >= 1 && c.rank <= 13) << when;
      seen_card[c.suit * 13 + c.rank - 1]++;
      ASSERT_TRUE(c.slot >= 0 && c.slot <= 51) << when;
      seen_slot[c.slot]++;
      ASSERT_EQ(st.slot_pos[c.slot], q) << when << ": slot index of slot " << c.slot;
   }
   for (int i = 0; i < 52; i++) {
      ASSERT_EQ(seen_card[i], 1) << when << ": card " << i;
      ASSERT_EQ(seen_slot[i], 1) << when << ": slot " << i;
   }
   // Tableau: slots below 28, increasing, each at its deal place.
   int last = -1;
   for (; p < 52 && st.cards[p].pile == PILE_TABLEAU; p++) {
      const CARD &c = st.cards[p];
      ASSERT_LT(c.slot, 28) << when;
      ASSERT_GT(c.slot, last) << when << ": tableau order at " << p;
      last = c.slot;
      ASSERT_EQ(c.x, deal_x(c.slot)) << when;
      ASSERT_EQ(c.y, deal_y(c.slot)) << when;
      ASSERT_EQ(c.flying, 0) << when;
   }
   // Stock: exactly the slots 28 .. stock_end - 1, face down, in the fan.
   for (int s = 28; s < st.stock_end; s++, p++) {
      ASSERT_LT(p, 52) << when;
      const CARD &c = st.cards[p];
      ASSERT_EQ(c.pile, PILE_STOCK) << when << ": position " << p;
      ASSERT_EQ(c.slot, s) << when << ": stock order at " << p;
      ASSERT_EQ(c.face_up, 0) << when;
      ASSERT_EQ(c.x, deal_x(s)) << when;
      ASSERT_EQ(c.y, deal_y(s)) << when;
   }
   // Waste: the rest, face up, resting on the waste place unless flying.
   ASSERT_LE(p, 51) << when;
   for (; p < 52; p++) {
      const CARD &c = st.cards[p];
      ASSERT_EQ(c.pile, PILE_WASTE) << when << ": position " << p;
      ASSERT_EQ(c.face_up, 1) << when;
      ASSERT_TRUE(c.slot < 28 || c.slot >= st.stock_end) << when;
      if (c.flying) {
         ASSERT_LE(c.step, 50u) << when;
      } else {
         ASSERT_EQ(c.x, WASTE_TABLE_X) << when;
         ASSERT_EQ(c.y, WASTE_TABLE_Y) << when;
      }
   }
   // A tableau card is face up exactly when its two covering cards are gone.
   for (int s = 0; s < 28; s++) {
      const CARD &c = st.cards[st.slot_pos[s]];
      if (c.pile != PILE_TABLEAU)
         continue;
      int open = s >= 18 || (st.cards[st.slot_pos[COVER[s]]].pile != PILE_TABLEAU &&
                             st.cards[st.slot_pos[COVER[s] + 1]].pile != PILE_TABLEAU);
      ASSERT_EQ(c.face_up, open) << when << ": slot " << s;
   }
   int peaks_gone = 0;
   for (int s = 0; s < 3; s++)
      peaks_gone += st.cards[st.slot_pos[s]].pile != PILE_TABLEAU;
   ASSERT_EQ(st.peaks_cleared, peaks_gone) << when;
   if (st.screen == SCREEN_ROUND_OVER) {
      ASSERT_EQ(peaks_gone, 3) << when;
   } else if (st.screen != SCREEN_GAME_OVER) {
      ASSERT_LT(peaks_gone, 3) << when;
   }
}

int pending_by_walk(const LABEL_LIST &list, int *count) {
   int sum = 0;
   *count = 0;
   for (const SCORE_LABEL *l = list.head; l; l = l->next) {
      EXPECT_GT(l->points, 0);
      EXPECT_TRUE(l->step >= 0 && l->step <= 50);
      sum += l->points;
      ++*count;
   }
   return sum;
}

// What one frame may change, given the state before it (whose label list is
// gone by now: before_total is its score plus the points then in flight).
// Every point earned or settled is accounted for in score plus labels.
void Soak::check_frame(const GAME_STATE &b, int before_total, int quit_expected) {
   char when[64];
   snprintf(when, sizeof when, "frame %ld", frame_no);
   check_table(when);
   if (HasFatalFailure())
      return;

   int label_count;
   int walked = pending_by_walk(st.labels, &label_count);
   int pending = labels_pending(&st.labels);
   ASSERT_EQ(pending, walked) << when;
   ASSERT_EQ(test_alloc_live(), label_count) << when;
   int total = st.score + pending;

   ASSERT_EQ(st.quit, quit_expected) << when;
   ASSERT_EQ(st.check_peaks, 0) << when;
   ASSERT_EQ(st.check_uncover, 0) << when;
   ASSERT_TRUE(st.animate == 0 || st.animate == 1) << when;
   ASSERT_TRUE(st.banner_timer >= 0 && st.banner_timer < 100) << when;
   int on_exit = mouse_x >= EXIT_GAME.x1 && mouse_x <= EXIT_GAME.x2 && mouse_y >= EXIT_GAME.y1 &&
                 mouse_y <= EXIT_GAME.y2;
   ASSERT_EQ(st.exit_armed, (mouse_b & 1) && !st.click_latch && on_exit) << when;

   if (b.screen == SCREEN_PLAY) {
      int left_tableau = tableau_count(b) - tableau_count(st);
      int drawn = b.stock_end - st.stock_end;
      ASSERT_TRUE(left_tableau >= 0 && drawn >= 0 && left_tableau + drawn <= 1)
          << when << ": one press, one move";
      ASSERT_EQ(st.round, b.round) << when;
      int earned = 0;
      if (drawn) {
         ASSERT_EQ(st.run, 0) << when;
         counts.draws++;
      } else if (left_tableau) {
         ASSERT_EQ(st.run, b.run + 1) << when;
         earned += expected_run_value(st.run);
         int peak = st.peaks_cleared - b.peaks_cleared;
         ASSERT_TRUE(peak == 0 || peak == 1) << when;
         if (peak) {
            earned += expected_peak_bonus(st.round, st.peaks_cleared);
            counts.peaks++;
         }
         counts.moves++;
      } else {
         ASSERT_EQ(st.run, b.run) << when;
         ASSERT_EQ(st.peaks_cleared, b.peaks_cleared) << when;
      }
      ASSERT_EQ(total, before_total + earned) << when << ": points earned in play";
      ASSERT_GE(st.score, b.score) << when;
      ASSERT_TRUE(st.screen == SCREEN_PLAY || st.screen == SCREEN_ROUND_OVER ||
                  st.screen == SCREEN_GAME_OVER)
          << when;
      if (st.screen == SCREEN_ROUND_OVER)
         counts.rounds_cleared++;
      if (st.screen == SCREEN_GAME_OVER) {
         // Only a fresh press on the empty stock place ends the game.
         ASSERT_EQ(b.stock_end, 28) << when;
         ASSERT_EQ(b.click_latch && mouse_b != 0, 0) << when;
         ASSERT_TRUE(mouse_b & 1) << when;
         ASSERT_TRUE(mouse_x >= EMPTY_STOCK.x1 && mouse_x <= EMPTY_STOCK.x2 &&
                     mouse_y >= EMPTY_STOCK.y1 && mouse_y <= EMPTY_STOCK.y2)
             << when;
         counts.game_overs++;
      }
      ASSERT_EQ(st.banner_timer, b.banner_timer ? (b.banner_timer + 1) % 100 : 0) << when;
      return;
   }

   // The dialogs freeze the table but for the waste top's flight.
   if (st.screen == b.screen) {
      ASSERT_EQ(st.round, b.round) << when;
      ASSERT_EQ(st.run, b.run) << when;
      ASSERT_EQ(st.stock_end, b.stock_end) << when;
      ASSERT_EQ(total, before_total) << when;
      ASSERT_GE(st.score, b.score) << when;
      for (int p = 0; p < 51; p++)
         // Byte copies of one state, padding too, so the bytes compare.
         // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
         ASSERT_EQ(memcmp(&st.cards[p], &b.cards[p], sizeof(CARD)), 0) << when << " card " << p;
      return;
   }
   ASSERT_EQ(st.screen, SCREEN_PLAY) << when;
   ASSERT_EQ(mouse_b, 0) << when << ": a dialog acts on release";
   ASSERT_EQ(b.dialog_armed, 1) << when;
   if (b.screen == SCREEN_TITLE) {
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
      ASSERT_EQ(memcmp(st.cards, b.cards, sizeof st.cards), 0) << when;
      ASSERT_EQ(total, before_total) << when;
      return;
   }
   // A new deal: every card at its own slot's position.
   for (int p = 0; p < 52; p++)
      ASSERT_EQ(st.cards[p].slot, p) << when;
   ASSERT_EQ(st.stock_end, 51) << when;
   ASSERT_EQ(pending, 0) << when;
   if (b.screen == SCREEN_ROUND_OVER) {
      ASSERT_EQ(st.round, b.round + 1) << when;
      ASSERT_EQ(st.run, b.run) << when;
      ASSERT_EQ(st.banner_timer, 1) << when;
      ASSERT_EQ(st.score, before_total + 1000 + 100 * (b.stock_end - 27)) << when;
      counts.rounds_started++;
   } else {
      ASSERT_EQ(st.round, 1) << when;
      ASSERT_EQ(st.run, 0) << when;
      ASSERT_EQ(st.score, 0) << when;
      ASSERT_EQ(st.banner_timer, b.banner_timer) << when;
      counts.new_games++;
   }
}

void Soak::run_frame(int x, int y, int buttons) {
   // Now and then a key is typed; Esc rarely.
   if (keys.size() < KEYS_AHEAD && chance(0.004)) {
      const int codes[] = {KEY_X << 8 | 'x', KEY_SPACE << 8 | ' ', KEY_ENTER << 8 | 13,
                           KEY_A << 8 | 'a', KEY_ESC << 8 | 27};
      int k = codes[chance(0.08) ? 4 : uniform(0, 3)];
      simulate_keypress(k);
      keys.push_back(k);
   }
   GAME_STATE before = st;
   int before_total = st.score + labels_pending(&st.labels);
   int esc = !keys.empty() && (keys.front() >> 8) == KEY_ESC;
   int exit_released = buttons == 0 && before.exit_armed;
   if (!keys.empty())
      keys.pop_front();

   headless_frame(&st, NULL, x, y, buttons);
   frame_no++;
   if (st.animate == 0)
      counts.animate_off_frames++;
   check_frame(before, before_total, esc || exit_released);
   ASSERT_EQ(keypressed() != 0, !keys.empty());
   if (st.quit) {
      // The game would end here; the soak goes on from the same state.
      counts.quits_esc += esc;
      counts.quits_exit += !esc;
      st.quit = 0;
   }
   if (frame_no % DRAW_EVERY == 0 || st.screen != before.screen) {
      GAME_STATE drawn_from;
      memcpy(&drawn_from, &st, sizeof st); // padding too, for the byte comparison
      frame_draw(&st, buffer, data);
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
      ASSERT_EQ(memcmp(&drawn_from, &st, sizeof st), 0) << "drawing changed the state";
      counts.drawn++;
   }
}

TEST_F(Soak, RandomInputKeepsTheTableScoreAndLabelsConsistent) {
   auto started = std::chrono::steady_clock::now();
   int a_frames = 0;
   while (frame_no < SOAK_FRAMES) {
      int x, y;
      pick_target(&x, &y);
      int buttons = pick_buttons();
      int hold = pick_hold();
      for (int f = 0; f < hold && frame_no < SOAK_FRAMES; f++) {
         // The A key goes down now and then and is held for a while.
         if (a_frames == 0 && chance(0.002))
            a_frames = uniform(1, 30);
         key[KEY_A] = (char)(a_frames > 0);
         if (a_frames > 0)
            a_frames--;
         if (f > 0 && chance(0.03))
            pick_target(&x, &y); // dragged elsewhere while held
         run_frame(x, y, buttons);
         if (HasFatalFailure())
            return;
      }
      int gap = uniform(0, 99) < 20 ? 0 : uniform(1, 6);
      for (int f = 0; f < gap && frame_no < SOAK_FRAMES; f++) {
         run_frame(uniform(0, 639), uniform(0, 479), 0);
         if (HasFatalFailure())
            return;
      }
   }
   key[KEY_A] = 0;

   labels_flush(&st.labels);
   labels_clear(&st.labels);
   EXPECT_EQ(test_alloc_live(), 0);

   double seconds =
       std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
   printf("soak: %ld frames (%ld drawn) in %.1f s\n", frame_no, counts.drawn, seconds);
   printf("soak: %ld stock draws, %ld moves, %ld peak tops, %ld rounds cleared, %ld rounds "
          "started, %ld game overs, %ld new games, %ld quits by Exit Game, %ld by Esc, %ld "
          "frames with animations off\n",
          counts.draws, counts.moves, counts.peaks, counts.rounds_cleared, counts.rounds_started,
          counts.game_overs, counts.new_games, counts.quits_exit, counts.quits_esc,
          counts.animate_off_frames);
   // The input must have reached every screen change and both quit paths,
   // or the checks above proved less than they seem.
   EXPECT_GT(counts.rounds_started, 0);
   EXPECT_GT(counts.new_games, 0);
   EXPECT_GT(counts.quits_exit, 0);
   EXPECT_GT(counts.quits_esc, 0);
   EXPECT_GT(counts.animate_off_frames, 0);
}

} // namespace

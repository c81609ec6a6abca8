// scoring.cpp: run values, peak bonuses and the round and game figures.
#include "rules/scoring.h"
#include "shell/game_state.h"

enum {
   RUN_BASE = 10,         // the first card of a run
   RUN_DOUBLING_LAST = 7, // up to the 7th card each card doubles the last
   RUN_EIGHTH = 960,
   RUN_NINTH = 1440,
   RUN_STEP = 100, // from the 10th card on each card adds 100
   RUN_OFFSET = 540,
   PEAK_BONUS_STEP = 250,
   STOCK_CARD_POINTS = 100,
   CARD_BONUS_OFFSET = 2700,
   // Clear bonus and card bonus together: 100 * stock_end - 1700.
   ROUND_END_OFFSET = CARD_BONUS_OFFSET - CLEAR_BONUS
};

int run_value(int n) {
   if (n <= RUN_DOUBLING_LAST)
      return RUN_BASE * (1 << (n - 1));
   if (n == 8)
      return RUN_EIGHTH;
   if (n == 9)
      return RUN_NINTH;
   return RUN_STEP * n + RUN_OFFSET;
}

int peak_bonus(int round, int peaks_cleared) {
   return (round + peaks_cleared) * PEAK_BONUS_STEP;
}

int card_bonus(int stock_end) {
   return STOCK_CARD_POINTS * stock_end - CARD_BONUS_OFFSET;
}

// What the player has earned in a game: the credited score and the points
// still in flight. The base of a round and the final score are this figure.
static int earned(int score, int pending) {
   return score + pending;
}

// The round-end amount, clear bonus and card bonus together.
static int round_end_bonus(int stock_end) {
   return STOCK_CARD_POINTS * stock_end - ROUND_END_OFFSET;
}

int round_base(int score, int pending) {
   return earned(score, pending);
}

int round_total(int score, int pending, int stock_end) {
   return earned(score, pending) + round_end_bonus(stock_end);
}

int final_score(int score, int pending) {
   return earned(score, pending);
}

int shown_score(int score, int screen_code, int pending, int stock_end) {
   // On the round statistics screen once every label has landed: the total.
   if (screen_code == SCREEN_ROUND_OVER && pending == 0)
      return round_total(score, 0, stock_end);
   return score;
}

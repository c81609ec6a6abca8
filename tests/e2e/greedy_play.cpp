// greedy_play.cpp: the headless greedy player, through the real frame update.
#include "greedy_play.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "support/fresh_game.h"

// Plays deals without a window: the fixed time seeds the deal, clicks go through headless frames,
// and a greedy chooser supplies the next click until the round ends or no move is left. A game
// begins with sim_start and ends with sim_finish, which empties its labels.
void sim_start(GAME_STATE *state, long fixed_time) {
   headless_start();
   fresh_game(state, (unsigned)fixed_time, SCREEN_TITLE);
}

void sim_click(GAME_STATE *state, int x, int y) {
   headless_frames(state, NULL, x, y, 0, 2);
   headless_click(state, NULL, x, y, 6, 3);
}

void sim_key_a(GAME_STATE *state) {
   headless_hold_key(state, NULL, KEY_A, PARK_X, PARK_Y, 4);
   headless_frames(state, NULL, PARK_X, PARK_Y, 0, 2);
}

void sim_settle(GAME_STATE *state) {
   headless_frames(state, NULL, PARK_X, PARK_Y, 0, 60);
}

void sim_finish(GAME_STATE *state) {
   labels_flush(&state->labels);
   labels_clear(&state->labels);
}

// A tableau card low on its face, below the row above it; the stock where no card covers it.
static bool greedy_press_point(const GAME_STATE *state, int p, int *x, int *y) {
   if (state->cards[p].pile == PILE_STOCK)
      *x = STOCK_CLICK_X, *y = STOCK_CLICK_Y;
   else
      greedy_card_point(state, p, x, y);
   return true;
}

static bool has_run_of_three(const std::vector<PLAYED_CLICK> &clicks) {
   return std::any_of(clicks.begin(), clicks.end(),
                      [](const PLAYED_CLICK &c) { return c.run >= 3; });
}

long find_cleared_deal(std::vector<PLAYED_CLICK> *clicks) {
   const GREEDY_PLAYER player = {GREEDY_MOST_MATCHES, greedy_press_point, sim_click};
   return (long)first_cleared_deal(&player, 1, 5000, has_run_of_three, clicks);
}

// greedy_play.cpp: the headless greedy player, through the real frame update.
#include "greedy_play.h"
#include "headless/fresh_game.h"
#include "headless/headless.h"
#include "headless/play.h"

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

// A playable card goes before a stock draw, which is marked by slot -1. On false, click is left
// unchanged.
bool greedy_next(const GAME_STATE *state, PLAYED_CLICK *click) {
   int p = greedy_card(state, GREEDY_MOST_MATCHES);
   if (p >= 0) {
      greedy_card_point(state, p, &click->x, &click->y);
      click->slot = state->cards[p].slot;
      return true;
   }
   if (state->stock_end > STOCK_FIRST) {
      *click = {STOCK_CLICK_X, STOCK_CLICK_Y, -1};
      return true;
   }
   return false;
}

// The list leaves out the opening click on the title screen, and is filled even when the round is
// not cleared.
bool greedy_clears_round(long fixed_time, std::vector<PLAYED_CLICK> *clicks) {
   static GAME_STATE state;
   sim_start(&state, fixed_time);
   sim_click(&state, PLAY_NOW_X, PLAY_NOW_Y);
   clicks->clear();
   PLAYED_CLICK click;
   while (state.screen == SCREEN_PLAY && greedy_next(&state, &click)) {
      clicks->push_back(click);
      sim_click(&state, click.x, click.y);
   }
   bool cleared = state.screen == SCREEN_ROUND_OVER;
   sim_finish(&state);
   return cleared;
}

// On 0 the list still holds the last deal tried.
long find_cleared_deal(std::vector<PLAYED_CLICK> *clicks) {
   for (long t = 1; t <= 5000; t++) {
      if (!greedy_clears_round(t, clicks))
         continue;
      // Slots 12, -1, 5, 7, 9 give runs 1, 0, 1, 2, 3, so the longest is 3 and the deal is taken.
      int run = 0, longest = 0;
      for (const PLAYED_CLICK &c : *clicks) {
         run = c.slot < 0 ? 0 : run + 1;
         longest = std::max(longest, run);
      }
      if (longest >= 3)
         return t;
   }
   return 0;
}

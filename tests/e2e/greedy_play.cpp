// greedy_play.cpp: the headless greedy player, through the real frame update.
#include "greedy_play.h"
#include "shell/frame.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include <stdlib.h>

void sim_start(GAME_STATE *state, long fixed_time) {
   headless_start();
   fresh_game(state, (unsigned)fixed_time, SCREEN_TITLE);
}

static void sim_frames(GAME_STATE *state, int x, int y, int buttons, int frames) {
   for (int i = 0; i < frames; i++) {
      headless_mouse(x, y, buttons);
      frame_update(state);
   }
}

void sim_click(GAME_STATE *state, int x, int y) {
   sim_frames(state, x, y, 0, 2);
   sim_frames(state, x, y, 1, 6);
   sim_frames(state, x, y, 0, 3);
}

void sim_key_a(GAME_STATE *state) {
   key[KEY_A] = 1;
   sim_frames(state, PARK_X, PARK_Y, 0, 4);
   key[KEY_A] = 0;
   sim_frames(state, PARK_X, PARK_Y, 0, 2);
}

void sim_settle(GAME_STATE *state) {
   sim_frames(state, PARK_X, PARK_Y, 0, 60);
}

void sim_finish(GAME_STATE *state) {
   labels_flush(&state->labels);
   labels_clear(&state->labels);
}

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

long find_cleared_deal(std::vector<PLAYED_CLICK> *clicks) {
   for (long t = 1; t <= 5000; t++) {
      if (!greedy_clears_round(t, clicks))
         continue;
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

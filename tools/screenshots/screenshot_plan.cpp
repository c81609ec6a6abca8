// screenshot_plan.cpp: finds a clock value whose first deal a simple strategy clears and prints
// the pointer moves, clicks and screenshots that take the game through all four screens.
//
// The game seeds rand() with time() before its first deal. For each candidate value the
// greedy player of the test support (support/cleared_deal.h) deals as the game does and plays
// the round headless through the real frame functions, from "Play Now" on: every click is a
// few frames with the left button down and a few with it up, as the screenshot script sends
// them. The first clock value whose round ends on the statistics screen is printed with its
// plan, one action a line:
//   time T        the value the game's time() must return
//   point X Y     move the pointer
//   click X Y     move the pointer there and press the left button briefly
//   wait S        let S seconds pass
//   shot NAME     save the window as NAME.png
//   key NAME      send a key (the pointer stays over the window)
#include "headless/headless.h"
#include "headless/play.h"
#include "support/cleared_deal.h"
#include <stdio.h>
#include <vector>

enum {
   FIRST_CLOCK = 1700000000, // any start will do; a fixed one gives a fixed plan
   CLOCK_COUNT = 200000,
   PRESS_FRAMES = 3,
   RELEASE_FRAMES = 3
};

// The position that a press at (x, y) acts on: the first in table order whose hit rectangle
// holds it and that takes presses (a stock card or a face-up tableau card); -1 for none.
static int position_taking(const GAME_STATE *state, int x, int y) {
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD *card = &state->cards[p];
      int sx = TABLE_ORIGIN_X + card->x, sy = TABLE_ORIGIN_Y + card->y;
      if (x < sx || x > sx + CARD_REACH_X || y < sy || y > sy + CARD_REACH_Y)
         continue;
      if (card->pile == PILE_STOCK || (card->pile == PILE_TABLEAU && card->face_up))
         return p;
   }
   return -1;
}

// A point that presses the card at position p, as near its middle as can be.
static bool press_point(const GAME_STATE *state, int p, int *x, int *y) {
   const CARD *card = &state->cards[p];
   int mid_x = TABLE_ORIGIN_X + card->x + CARD_REACH_X / 2;
   int mid_y = TABLE_ORIGIN_Y + card->y + CARD_REACH_Y / 2;
   for (int reach = 0; reach <= CARD_REACH_Y / 2; reach += 2) {
      for (int dy = -reach; dy <= reach; dy += 2) {
         for (int dx = -reach; dx <= reach; dx += 2) {
            if (position_taking(state, mid_x + dx, mid_y + dy) == p) {
               *x = mid_x + dx;
               *y = mid_y + dy;
               return true;
            }
         }
      }
   }
   return false;
}

// A click as the screenshot script sends it.
static void click(GAME_STATE *state, int x, int y) {
   headless_click(state, NULL, x, y, PRESS_FRAMES, RELEASE_FRAMES);
}

// The click after which the play screen is shot: a tableau move that lengthens a run to 3 or
// more, past the first third of the round and before its last click, so that a card and its
// label are seen on their way.
static size_t play_shot_index(const std::vector<PLAYED_CLICK> &clicks) {
   for (size_t i = clicks.size() / 3; i + 1 < clicks.size(); i++) {
      if (clicks[i].slot >= 0 && clicks[i].run >= 3)
         return i;
   }
   return clicks.size() / 2;
}

int main() {
   if (!headless_start()) {
      fprintf(stderr, "screenshot_plan: cannot load %s\n", TOLVANE_DATA_DAT);
      return 1;
   }
   // The card that opens the longest run, so that the round shows long runs.
   const GREEDY_PLAYER player = {GREEDY_LONGEST_RUN, press_point, click};
   std::vector<PLAYED_CLICK> clicks;
   unsigned clock = first_cleared_deal(&player, FIRST_CLOCK, CLOCK_COUNT, NULL, &clicks);
   if (!clock) {
      fprintf(stderr, "screenshot_plan: no deal cleared among %d clock values\n", CLOCK_COUNT);
      return 1;
   }
   size_t shot_after = play_shot_index(clicks);
   printf("time %u\n", clock);
   printf("point %d %d\n", PLAY_NOW_X + 40, PLAY_NOW_Y + 3);
   printf("wait 0.5\nshot title\n");
   printf("click %d %d\nwait 0.3\n", PLAY_NOW_X, PLAY_NOW_Y);
   for (size_t i = 0; i < clicks.size(); i++) {
      printf("click %d %d\n", clicks[i].x, clicks[i].y);
      if (i == shot_after)
         printf("wait 0.3\nshot play\n");
   }
   // Let the last card and the labels land before the statistics are shot.
   printf("wait 1.5\npoint %d %d\nwait 0.2\nshot round\n", OK_X + 30, OK_Y + 3);
   // The next round: its banner goes, then the whole stock is drawn and the empty
   // stock place pressed.
   printf("click %d %d\nwait 2\n", OK_X, OK_Y);
   for (int i = STOCK_FIRST; i < STOCK_END_FULL; i++)
      printf("click %d %d\n", STOCK_CLICK_X, STOCK_CLICK_Y);
   printf("wait 1\nclick %d %d\n", STOCK_CLICK_X, STOCK_CLICK_Y);
   printf("wait 1.5\npoint %d %d\nwait 0.2\nshot game-over\n", OK_X + 45, OK_Y - 2);
   printf("key Escape\n");
   fprintf(stderr, "screenshot_plan: clock %u clears round 1 in %zu clicks\n", clock,
           clicks.size());
   return 0;
}

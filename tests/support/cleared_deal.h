// cleared_deal.h: the search for a deal that a greedy player clears, for the tests and tools that
// play a known deal in the real game.
#pragma once
#include "shell/game_state.h"
#include "support/greedy.h"
#include <vector>

struct PLAYED_CLICK {
   int x, y;
   int slot; // the tableau card clicked, or -1 for a stock draw
   int run;  // the run after the click: 0 after a stock draw
};

// How a greedy player plays: its choice among the matching tableau cards, the point where it
// presses a card (a tableau card or the top stock card; false when it finds none) and a click
// as the window it plays for will get it.
struct GREEDY_PLAYER {
   GREEDY_CHOICE choice;
   bool (*press_point)(const GAME_STATE *state, int p, int *x, int *y);
   void (*click)(GAME_STATE *state, int x, int y);
};

// Plays round 1 of the deal that follows srand(clock) headless, through the real frame
// functions: "Play Now" on the title screen, then each turn the matching tableau card the choice
// takes, else the top stock card. Fills clicks ("Play Now" not among them); true when the round
// ends with the three peaks cleared, false when neither move is left or a click did not make the
// move the player asked for.
bool greedy_clears_round(const GREEDY_PLAYER *player, unsigned clock,
                         std::vector<PLAYED_CLICK> *clicks);

// A search of deals, each played once headless: of the count clock values from first on, the
// first whose round 1 the player clears and accept takes (NULL: any), with its clicks; 0 when
// there is none.
unsigned first_cleared_deal(const GREEDY_PLAYER *player, unsigned first, unsigned count,
                            bool (*accept)(const std::vector<PLAYED_CLICK> &clicks),
                            std::vector<PLAYED_CLICK> *clicks);

// greedy.h: a simple player for tests and tools: which card to take next and where to click.
#pragma once
#include "shell/game_state.h"

// Screen points a player clicks at 640 x 480.
enum {
   STOCK_CLICK_X = 50,  // the strip of the first stock place: any stock card draws,
   STOCK_CLICK_Y = 350, // and once the stock is used up it is the empty stock place
   PLAY_NOW_X = 320,
   PLAY_NOW_Y = 342,
   OK_X = 320,
   OK_Y = 292,
   PLAY_AGAIN_X = 320,
   PLAY_AGAIN_Y = 288,
   EXIT_GAME_X = 70,
   EXIT_GAME_Y = 410,
};

// How the player chooses among the face-up tableau cards that match the waste top.
enum GREEDY_CHOICE {
   GREEDY_FIRST,        // the first in table order
   GREEDY_MOST_MATCHES, // the one that leaves most matches after it, a peak top among equals
   GREEDY_LONGEST_RUN,  // the one that opens the longest run, the highest on the table among equals
};

// Whether a card of rank r may go onto a waste top of rank t: one apart, King and Ace neighbours.
bool expected_neighbours(int r, int t);

// The position of the tableau card to move next, or -1 when none matches the waste top.
int greedy_card(const GAME_STATE *state, GREEDY_CHOICE choice);

// A point low on the tableau card at position p, below the row above it: once the card is face
// up no other card that could take the press lies there.
void greedy_card_point(const GAME_STATE *state, int p, int *x, int *y);

// The next press on any screen: on the play screen the first matching card, else the stock,
// else the empty stock place; on a dialog screen its button.
void greedy_target(const GAME_STATE *state, int *x, int *y);

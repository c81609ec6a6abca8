// greedy.h: a simple player for tests and tools: which card to take next and where to click.
#pragma once
#include "places.h"
#include "shell/game_state.h"

// How the player chooses among the face-up tableau cards that match the waste top.
enum GREEDY_CHOICE {
   GREEDY_FIRST,        // the first in table order
   GREEDY_MOST_MATCHES, // the one that leaves most matches after it, a peak top among equals
   GREEDY_LONGEST_RUN,  // the one that opens the longest run, the highest on the table among equals
};

// The positions of the face-up tableau cards that match the waste top, in table order, into
// positions (room for TABLEAU_COUNT); returns how many there are.
int greedy_matches(const GAME_STATE *state, int *positions);

// The position of the tableau card to move next, or -1 when none matches the waste top.
int greedy_card(const GAME_STATE *state, GREEDY_CHOICE choice);

// A point low on the tableau card at position p, below the row above it: once the card is face
// up no other card that could take the press lies there.
void greedy_card_point(const GAME_STATE *state, int p, int *x, int *y);

// The next press on any screen: on the play screen the first matching card, else the stock,
// else the empty stock place; on a dialog screen its button.
void greedy_target(const GAME_STATE *state, int *x, int *y);

// tableau_count.h: how many cards a game still has on the tableau, for tests that watch its moves.
#pragma once
#include "shell/game_state.h"

// Tableau cards keep the first positions, in deal order, until they leave for the waste.
inline int tableau_count(const GAME_STATE &g) {
   int n = 0;
   while (n < CARD_COUNT && g.cards[n].pile == PILE_TABLEAU)
      n++;
   return n;
}

// fresh_game.cpp: a game record as start-up leaves it, for tests and tools that play headless.
#include "support/fresh_game.h"
#include "rules/deal.h"
#include <stdlib.h>

void fresh_game(GAME_STATE *state, unsigned seed, int screen_code) {
   // Start-up's own order: the record, the seed, the new game.
   game_state_init(state);
   srand(seed);
   game_state_new_game(state);
   state->screen = screen_code;
}

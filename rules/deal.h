// deal.h: a game record's table dealt, for a new round or a whole new game.
#pragma once
#include "shell/game_state.h"

// A fresh deal for a new round or game: the table, its slot index, no peak
// cleared and a full stock.
void game_state_deal(GAME_STATE *state);

// A new game: round 1, no run, no score, a fresh deal, and the labels still
// in flight dropped with their points (they belong to the game before).
void game_state_new_game(GAME_STATE *state);

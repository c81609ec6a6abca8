// greedy_play.h: a headless player on the real rules, whose clicks the end-to-end tests repeat in
// the window.
#pragma once
#include "shell/game_state.h"
#include "headless/greedy.h"
#include <algorithm>
#include <vector>

struct PLAYED_CLICK {
   int x, y;
   int slot; // the tableau card clicked, or -1 for a stock draw
};

// The game as it starts with time() fixed: the same seed, the same deal,
// the title screen. The record is large; callers keep it static or on the heap.
void sim_start(GAME_STATE *state, long fixed_time);
// A click as click_at makes it: the left button held for a few frames, then up.
void sim_click(GAME_STATE *state, int x, int y);
// The A key held for a few frames, as press_key holds it.
void sim_key_a(GAME_STATE *state);
// Frames with the mouse at rest, enough for every flight and label to land.
void sim_settle(GAME_STATE *state);
void sim_finish(GAME_STATE *state);

// The greedy choice on the play screen: the matching face-up tableau card that
// leaves most matches after it, else a stock draw; false when neither is left.
bool greedy_next(const GAME_STATE *state, PLAYED_CLICK *click);

// Plays round 1 of the deal of fixed_time greedily from the title screen (the
// "Play Now" click not included); true when the three peaks are cleared.
bool greedy_clears_round(long fixed_time, std::vector<PLAYED_CLICK> *clicks);

// The first start time from 1 on whose deal the greedy player clears with a
// run of at least three cards in it, with its clicks; 0 if none up to 5000.
long find_cleared_deal(std::vector<PLAYED_CLICK> *clicks);

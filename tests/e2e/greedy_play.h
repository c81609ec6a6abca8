// greedy_play.h: a headless player on the real rules, whose clicks the end-to-end tests repeat in
// the window.
#pragma once
#include "shell/game_state.h"
#include "support/cleared_deal.h"
#include <algorithm>
#include <vector>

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

// The first start time from 1 on whose deal the greedy player clears with a run of at least
// three cards in it, with its clicks: the player takes the matching face-up tableau card that
// leaves most matches after it, else draws from the stock, and clicks as click_at does. 0 if
// none up to 5000.
long find_cleared_deal(std::vector<PLAYED_CLICK> *clicks);

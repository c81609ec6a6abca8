// scoring.h: every score formula of the game, as pure functions.
#pragma once

enum { CLEAR_BONUS = 1000 };

// Points for the n-th card of a run (n >= 1).
int run_value(int n);
// Bonus for a peak top; peaks_cleared already counts the one just removed.
int peak_bonus(int round, int peaks_cleared);
// Bonus for the cards left in the stock at the end of a round.
int card_bonus(int stock_end);
// Figures of the round statistics and game-over panels; pending is the sum
// carried by the labels still in flight.
int round_base(int score, int pending);
int round_total(int score, int pending, int stock_end);
int final_score(int score, int pending);
// The status line's score: on the round statistics screen, once every label
// has landed, it includes the round's bonuses.
int shown_score(int score, int screen_code, int pending, int stock_end);

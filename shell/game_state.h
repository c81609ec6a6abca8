// game_state.h: the one record that holds a whole game, and the screen codes.
#pragma once
#include "rules/cards.h"
#include "rules/labels.h"

enum { SCREEN_PLAY = 0, SCREEN_TITLE = 1, SCREEN_ROUND_OVER = 2, SCREEN_GAME_OVER = 3 };

// All per-game variables; one instance, owned by game_main. Flags hold 0 or 1.
struct GAME_STATE {
   LABEL_LIST labels;        // score labels in flight, newest first
   int round;                // round being played, from 1
   int run;                  // tableau cards moved since the last stock draw
   int score;                // points credited in this game
   int stock_end;            // one past the highest slot still in the stock: 51..28
   int peaks_cleared;        // peak tops removed this round, 0..3
   int check_uncover;        // a tableau card left this frame: turn up what it uncovered
   int check_peaks;          // a peak top left this frame: are all three gone?
   int click_latch;          // this press has acted on the table; cleared when all buttons are up
   int exit_armed;           // "Exit Game" is held (pressed look)
   int dialog_armed;         // the dialog's button is held (pressed look)
   int animate;              // cards and labels fly
   int banner_timer;         // frames of the "Round %d" banner, 0 = hidden
   int screen;               // SCREEN_*
   int slot_pos[CARD_COUNT]; // slot -> position in cards
   CARD cards[CARD_COUNT];   // the table in drawing order; 51 is the waste top
   int quit;                 // leave the loop after this frame
   int a_key_down;           // the A key was down in the previous frame
};

// The values of a game before the library starts: the whole record zero,
// round 1, a full stock, animations on. The table is dealt later.
void game_state_init(GAME_STATE *state);

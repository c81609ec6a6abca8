// table_view.h: the frame's drawing pass: table frame, cards, banner, status line.
#pragma once
#include "shell/game_state.h"
#include "ui/buttons.h"
#include "ui/picture_parts.h"

// The three frame lines and the four corner ornaments.
void draw_table_frame(BITMAP *bmp, const DATAFILE *datafile);
// The "Round %d" banner over the middle of the table.
void draw_round_banner(BITMAP *bmp, const DATAFILE *datafile, int round);
// The play screen's own picture: stock base, the 52 cards, the banner.
void draw_play_table(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile);
// The status line and the two credit lines, on every screen.
void draw_status_line(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile);
// The "Exit Game" button and its hit rectangle.
void draw_exit_button(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile);
HIT_RECT exit_hit_rect();

// The same things as picture parts, in drawing order: the cards and the
// banner, the three status figures, the button. Each list returns how many
// it wrote, or -1 when they need more room than that.
int play_table_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts,
                     int room);
int status_line_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts,
                      int room);
int exit_button_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts,
                      int room);

// dialogs.h: the title, round statistics and game-over screens.
#pragma once
#include "shell/game_state.h"
#include "ui/buttons.h"

// Update and drawing of the dialog on screen (SCREEN_TITLE,
// SCREEN_ROUND_OVER, SCREEN_GAME_OVER): the button, its transition and, on
// the two later ones, the waste top's flight.
void dialog_update(GAME_STATE *state);
void dialog_draw(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile);

// The hit rectangle of the dialog's button.
HIT_RECT dialog_hit_rect(int screen_code);

// dialogs.cpp: the title, round statistics and game-over dialogs: buttons, transitions, drawing.
#include "ui/dialogs.h"
#include "rules/scoring.h"
#include "rules/waste.h"
#include "shell/catalogue.h"
#include "ui/card_view.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include "rules/deal.h"

enum { DIALOG_BUTTON_H = 22 };

// A dialog's button, from which both its picture and its hit rectangle come.
struct DIALOG_BUTTON {
   int dx, dy; // top-left corner from the screen centre
   int w;      // drawn w + 1 pixels wide, DIALOG_BUTTON_H + 1 high
   int left;   // the hit rectangle's extra column: 1 left of the button, 0 right of it
   const char *caption;
};

static const DIALOG_BUTTON PLAY_NOW_BUTTON = {-27, 91, 54, 1, "Play Now"};
static const DIALOG_BUTTON OK_BUTTON = {-18, 41, 36, 1, "OK"};
static const DIALOG_BUTTON PLAY_AGAIN_BUTTON = {-30, 37, 59, 0, "Play Again"};

static const DIALOG_BUTTON *dialog_button(int screen_code) {
   switch (screen_code) {
   case SCREEN_TITLE:
      return &PLAY_NOW_BUTTON;
   case SCREEN_ROUND_OVER:
      return &OK_BUTTON;
   case SCREEN_GAME_OVER:
      return &PLAY_AGAIN_BUTTON;
   default:
      return NULL;
   }
}

HIT_RECT dialog_hit_rect(int screen_code) {
   const DIALOG_BUTTON *button = dialog_button(screen_code);
   if (!button)
      return HIT_RECT{0, 0, -1, -1}; // holds no point
   // Each reaches one pixel below its button, and one pixel past one side.
   int x = screen_cx() + button->dx, y = screen_cy() + button->dy;
   return HIT_RECT{x - button->left, y, x + button->w + 1 - button->left, y + DIALOG_BUTTON_H + 1};
}

static void draw_dialog_button(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile,
                               const DIALOG_BUTTON *button) {
   draw_button(bmp, screen_cx() + button->dx, screen_cy() + button->dy, button->w, DIALOG_BUTTON_H,
               state->dialog_armed, catalogue_font(datafile, DAT_FONT_BODY), button->caption,
               BUTTON_BLUE);
}

// The two transitions: "OK" starts the next round, "Play Again" a new game.
static void start_next_round(GAME_STATE *state) {
   state->screen = SCREEN_PLAY;
   state->round += 1;
   state->banner_timer = 1;
   state->score += CLEAR_BONUS;
   // The stock left by the finished round, before the deal fills it again.
   state->score += card_bonus(state->stock_end);
   game_state_deal(state);
   state->score += labels_flush(&state->labels);
   labels_clear(&state->labels);
}

static void start_new_game(GAME_STATE *state) {
   state->screen = SCREEN_PLAY;
   game_state_new_game(state);
}

static void dialog_act(GAME_STATE *state, int screen_code) {
   if (screen_code == SCREEN_TITLE)
      state->screen = SCREEN_PLAY; // the table dealt at start-up is played
   else if (screen_code == SCREEN_ROUND_OVER)
      start_next_round(state);
   else if (screen_code == SCREEN_GAME_OVER)
      start_new_game(state);
}

void dialog_update(GAME_STATE *state) {
   int screen_code = state->screen;
   HIT_RECT hit = dialog_hit_rect(screen_code);
   // The armed flag is still the previous frame's. No look at click_latch: a
   // press that began on the table arms the button once it reaches it.
   if (button_released(state->dialog_armed))
      dialog_act(state, screen_code);
   state->dialog_armed = button_held(&hit);
   // A card still flying to the waste when the round ended finishes its way.
   if (screen_code == SCREEN_ROUND_OVER || screen_code == SCREEN_GAME_OVER)
      step_flight(&state->cards[WASTE_POS]);
}

static void draw_waste_top(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   const CARD *card = &state->cards[WASTE_POS];
   draw_sprite(bmp, card_image(card, datafile), table_to_screen_x(card->x),
               table_to_screen_y(card->y));
}

static void draw_title(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   int cx = screen_cx(), cy = screen_cy();
   draw_panel(bmp, cx - 90, cy - 119, 181, 238);
   draw_sprite(bmp, catalogue_bitmap(datafile, DAT_TITLE_ART), cx - 90, cy - 119);
   draw_dialog_button(state, bmp, datafile, &PLAY_NOW_BUTTON);
}

static void draw_round_over(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   int cx = screen_cx(), cy = screen_cy();
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   int pending = labels_pending(&state->labels);

   // Drawn first, so a card still on its way passes under the panel.
   draw_waste_top(state, bmp, datafile);
   draw_panel(bmp, cx - 69, cy - 69, 139, 138);
   hline(bmp, cx - 58, cy - 37, cx + 59, makecol(0, 0, 0));
   hline(bmp, cx - 4, cy + 22, cx + 44, makecol(0, 0, 0));
   draw_dialog_button(state, bmp, datafile, &OK_BUTTON);
   print_text(bmp, catalogue_font(datafile, DAT_FONT_HEADING), cx, cy - 58, makecol(0, 0, 0),
              TEXT_CENTRE, "Round %d Statistics", state->round);

   textout_ex(bmp, body, "Base", cx - 41, cy - 28, makecol(0, 0, 0), -1);
   print_text(bmp, body, cx + 43, cy - 28, makecol(0, 0, 0), TEXT_RIGHT, "%d",
              round_base(state->score, pending));
   textout_ex(bmp, body, "Clear Bonus", cx - 41, cy - 11, makecol(0, 0, 0), -1);
   print_text(bmp, body, cx + 43, cy - 11, makecol(0, 0, 0), TEXT_RIGHT, "%d", CLEAR_BONUS);
   textout_ex(bmp, body, "Card Bonus", cx - 41, cy + 6, makecol(0, 0, 0), -1);
   print_text(bmp, body, cx + 43, cy + 6, makecol(0, 0, 0), TEXT_RIGHT, "%d",
              card_bonus(state->stock_end));
   textout_ex(bmp, body, "Total", cx - 41, cy + 26, makecol(0, 0, 0), -1);
   print_text(bmp, body, cx + 43, cy + 26, makecol(0, 0, 0), TEXT_RIGHT, "%d",
              round_total(state->score, pending, state->stock_end));
}

static void draw_game_over(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   int cx = screen_cx(), cy = screen_cy();
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);

   draw_panel(bmp, cx - 115, cy - 65, 230, 130);
   rect(bmp, cx - 4, cy - 16, cx + 109, cy + 6, makecol(255, 255, 255));
   draw_sprite(bmp, catalogue_bitmap(datafile, DAT_GAME_OVER_ART), cx - 109, cy - 59);
   draw_dialog_button(state, bmp, datafile, &PLAY_AGAIN_BUTTON);
   // Right-aligned two pixels inside the score box, centred on its middle row.
   print_text(bmp, heading, cx + 107, cy - text_height(heading) / 2 - 5, makecol(0, 0, 0),
              TEXT_RIGHT, "%d", final_score(state->score, labels_pending(&state->labels)));
   // Here the waste top goes over everything.
   draw_waste_top(state, bmp, datafile);
}

void dialog_draw(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   switch (state->screen) {
   case SCREEN_TITLE:
      draw_title(state, bmp, datafile);
      break;
   case SCREEN_ROUND_OVER:
      draw_round_over(state, bmp, datafile);
      break;
   case SCREEN_GAME_OVER:
      draw_game_over(state, bmp, datafile);
      break;
   default:
      break;
   }
}

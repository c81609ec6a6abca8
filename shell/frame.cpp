// frame.cpp: the steps of one frame, in their fixed order.
#include "shell/frame.h"
#include "platform/key_presses.h"
#include "platform/quit_signals.h"
#include "rules/play_turn.h"
#include "ui/dialogs.h"
#include "ui/label_view.h"
#include "ui/table_view.h"

std::atomic<int> close_requested{0};

void on_close_button() {
   close_requested.store(-1);
}

// A press has acted on the table until every mouse button is up.
static void release_click_latch(GAME_STATE *state) {
   if (state->click_latch && mouse_b == 0)
      state->click_latch = 0;
}

static void update_screen(GAME_STATE *state) {
   if (state->screen == SCREEN_PLAY)
      play_turn(state);
   else
      dialog_update(state);
}

// Esc, "Exit Game" let go, the window's close button, or the desktop asking
// the game to end. A waiting key is taken out of the buffer whatever it is,
// one per frame.
static int quit_wanted(const GAME_STATE *state) {
   if (keypressed() && (readkey() >> 8) == KEY_ESC)
      return 1;
   if (button_released(state->exit_armed))
      return 1;
   return close_requested.load() != 0 || quit_requested();
}

static void arm_exit_button(GAME_STATE *state) {
   HIT_RECT rect = exit_hit_rect();
   state->exit_armed = !state->click_latch && button_held(&rect);
}

// The A key switches animations once per press, however short: the keyboard
// driver counts the presses since the last frame. Without one (headless),
// key[] going down counts.
static void toggle_animations(GAME_STATE *state) {
   int down = key[KEY_A] != 0;
   int presses = take_key_presses(KEY_A);
   if (presses < 0)
      presses = down && !state->a_key_down;
   state->a_key_down = down;
   if (presses % 2)
      state->animate = !state->animate;
}

void frame_update(GAME_STATE *state) {
   release_click_latch(state);
   update_screen(state);
   state->score += labels_advance(&state->labels);
   if (quit_wanted(state))
      state->quit = 1;
   arm_exit_button(state);
   toggle_animations(state);
}

static void draw_frame_lines(const GAME_STATE *, BITMAP *buffer, const DATAFILE *datafile) {
   draw_table_frame(buffer, datafile);
}

static void draw_screen(const GAME_STATE *state, BITMAP *buffer, const DATAFILE *datafile) {
   if (state->screen == SCREEN_PLAY)
      draw_play_table(state, buffer, datafile);
   else
      dialog_draw(state, buffer, datafile);
}

// A dialog is not made of parts.
static int screen_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts,
                        int room) {
   return state->screen == SCREEN_PLAY ? play_table_parts(state, datafile, parts, room) : -1;
}

static void draw_labels(const GAME_STATE *state, BITMAP *buffer, const DATAFILE *datafile) {
   labels_draw(&state->labels, buffer, datafile);
}

static int label_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts,
                       int room) {
   return labels_parts(&state->labels, datafile, parts, room);
}

// One layer of the picture: how it is drawn, and its parts (room for that
// many; -1 when they do not fit or it has none to list). A layer without
// parts looks the same in every play frame.
struct PICTURE_LAYER {
   void (*draw)(const GAME_STATE *state, BITMAP *buffer, const DATAFILE *datafile);
   int (*parts)(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts, int room);
};

// The picture's drawing order, bottom first: each layer may cover the ones before.
static const PICTURE_LAYER LAYERS[] = {
    {draw_frame_lines, NULL},              // the table frame and its corners
    {draw_screen, screen_parts},           // the cards and the banner, or the dialog
    {draw_status_line, status_line_parts}, // the status figures and the credits
    {draw_labels, label_parts},            // the score labels, over all but the button
    {draw_exit_button, exit_button_parts}, // "Exit Game"
};

void frame_draw(const GAME_STATE *state, BITMAP *buffer, const DATAFILE *datafile) {
   clear_bitmap(buffer);
   for (const PICTURE_LAYER &layer : LAYERS)
      layer.draw(state, buffer, datafile);
}

void frame_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PARTS *parts) {
   int n = 0;
   parts->count = -1;
   for (const PICTURE_LAYER &layer : LAYERS) {
      if (!layer.parts)
         continue;
      int added = layer.parts(state, datafile, parts->part + n, MAX_PICTURE_PARTS - n);
      if (added < 0)
         return;
      n += added;
   }
   parts->count = n;
}

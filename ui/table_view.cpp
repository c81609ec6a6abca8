// table_view.cpp: the table frame, the play screen's cards and banner, the status line and Exit
// Game.
#include "ui/table_view.h"
#include "rules/scoring.h"
#include "settings.h"
#include "shell/catalogue.h"
#include "ui/card_view.h"
#include "ui/shapes.h"
#include "ui/text.h"
#include <stdio.h>

enum {
   CORNER_FAR = 277, // the right and bottom ornaments, 6 px wide, end on the frame lines
   CORNER_LOW = 143,
   STATUS_TOP = -169,  // top of the status line
   STATUS_RIGHT = 283, // right edge of "Round: %d" and the credit lines
   CREDIT_TOP = 154,
   BANNER_W = 70,
   BANNER_H = 30,
   BANNER_TEXT_TOP = -6,
   STOCK_BASE_X = 5, // one pixel below the stock cards' top edge
   STOCK_BASE_Y = 222,
   EXIT_W = 63,
   EXIT_H = 22,
   EXIT_TOP = 159,
   STATUS_FIGURES = 3
};

void draw_table_frame(BITMAP *bmp, const DATAFILE *datafile) {
   int cx = screen_cx(), cy = screen_cy();
   rect(bmp, cx - 281, cy - 148, cx + 281, cy + 147, makecol(0, 0, 0));
   rect(bmp, cx - 280, cy - 147, cx + 280, cy + 146, makecol(102, 102, 0));
   // One background ring stays between the second and the inner line.
   rect(bmp, cx - 278, cy - 145, cx + 278, cy + 144, makecol(102, 102, 0));

   BITMAP *corner = catalogue_bitmap(datafile, DAT_CORNER);
   int left = cx + TABLE_LEFT, top = cy + TABLE_TOP;
   draw_sprite(bmp, corner, left, top);
   draw_sprite_h_flip(bmp, corner, cx + CORNER_FAR, top);
   draw_sprite_v_flip(bmp, corner, left, cy + CORNER_LOW);
   draw_sprite_vh_flip(bmp, corner, cx + CORNER_FAR, cy + CORNER_LOW);
}

void draw_round_banner(BITMAP *bmp, const DATAFILE *datafile, int round) {
   int cx = screen_cx(), cy = screen_cy();
   // Filled with the background colour itself, so it blanks out the cards.
   draw_banner_box(bmp, cx - BANNER_W / 2, cy - BANNER_H / 2, BANNER_W, BANNER_H, 0);
   print_text(bmp, catalogue_font(datafile, DAT_FONT_BODY), cx, cy + BANNER_TEXT_TOP,
              makecol(0, 0, 0), TEXT_CENTRE, "Round %d", round);
}

// The banner's box and its text's, which the wider of the two decides.
static PICTURE_RECT banner_box(const DATAFILE *datafile, int round) {
   char text[32];
   snprintf(text, sizeof text, "Round %d", round);
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   int cx = screen_cx(), cy = screen_cy();
   PICTURE_RECT frame = {cx - BANNER_W / 2, cy - BANNER_H / 2, BANNER_W + 1, BANNER_H + 1};
   PICTURE_RECT words = text_box(body, text, cx, cy + BANNER_TEXT_TOP, TEXT_CENTRE);
   return rect_union(&frame, &words);
}

void draw_play_table(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   draw_sprite(bmp, catalogue_bitmap(datafile, DAT_STOCK_BASE), table_to_screen_x(STOCK_BASE_X),
               table_to_screen_y(STOCK_BASE_Y));
   // In position order: the waste top, and any card flying to it, lies over the rest.
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD *card = &state->cards[p];
      draw_sprite(bmp, card_image(card, datafile), table_to_screen_x(card->x),
                  table_to_screen_y(card->y));
   }
   if (state->banner_timer != 0)
      draw_round_banner(bmp, datafile, state->round);
}

int play_table_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts,
                     int room) {
   if (room < CARD_COUNT + 1)
      return -1;
   int n = 0;
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD *card = &state->cards[p];
      BITMAP *image = card_image(card, datafile);
      parts[n++] = PICTURE_PART{
          card->slot, card_image_index(card),
          PICTURE_RECT{table_to_screen_x(card->x), table_to_screen_y(card->y), image->w, image->h}};
   }
   if (state->banner_timer != 0)
      parts[n++] = PICTURE_PART{PART_BANNER, state->round, banner_box(datafile, state->round)};
   return n;
}

// The three figures of the status line: what each shows, its text and where it stands.
struct STATUS_FIGURE {
   int key, value;
   char text[32];
   int x, align;
};

static void status_figures(const GAME_STATE *state, STATUS_FIGURE *figures) {
   int cx = screen_cx();
   int score =
       shown_score(state->score, state->screen, labels_pending(&state->labels), state->stock_end);
   figures[0] = STATUS_FIGURE{PART_RUN, state->run, "", cx + TABLE_LEFT, TEXT_LEFT};
   figures[1] = STATUS_FIGURE{PART_SCORE, score, "", cx, TEXT_CENTRE};
   figures[2] = STATUS_FIGURE{PART_ROUND, state->round, "", cx + STATUS_RIGHT, TEXT_RIGHT};
   snprintf(figures[0].text, sizeof figures[0].text, "Run: %d", state->run);
   snprintf(figures[1].text, sizeof figures[1].text, "Score: %d", score);
   snprintf(figures[2].text, sizeof figures[2].text, "Round: %d", state->round);
}

int status_line_parts(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PART *parts,
                      int room) {
   if (room < STATUS_FIGURES)
      return -1;
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   STATUS_FIGURE figures[STATUS_FIGURES];
   status_figures(state, figures);
   for (int i = 0; i < STATUS_FIGURES; i++) {
      const STATUS_FIGURE *f = &figures[i];
      parts[i] = PICTURE_PART{f->key, f->value,
                              text_box(heading, f->text, f->x, screen_cy() + STATUS_TOP, f->align)};
   }
   return STATUS_FIGURES;
}

void draw_status_line(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   int cx = screen_cx(), cy = screen_cy();
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   STATUS_FIGURE figures[STATUS_FIGURES];
   status_figures(state, figures);
   for (int i = 0; i < STATUS_FIGURES; i++)
      print_text(bmp, heading, figures[i].x, cy + STATUS_TOP, makecol(0, 0, 0), figures[i].align,
                 "%s", figures[i].text);
   textout_right_ex(bmp, body, "By Drovask", cx + STATUS_RIGHT, cy + CREDIT_TOP, makecol(0, 0, 0),
                    -1);
   // One empty row between the two credit lines.
   textout_right_ex(bmp, body, TOLVANE_AUTHOR_EMAIL, cx + STATUS_RIGHT,
                    cy + CREDIT_TOP + 1 + text_height(body), makecol(0, 0, 0), -1);
}

// The box of pixels "Exit Game" covers; its top-left corner is where it is drawn.
static PICTURE_RECT exit_box() {
   return button_box(screen_cx() + TABLE_LEFT, screen_cy() + EXIT_TOP, EXIT_W, EXIT_H);
}

void draw_exit_button(const GAME_STATE *state, BITMAP *bmp, const DATAFILE *datafile) {
   PICTURE_RECT box = exit_box();
   draw_button(bmp, box.x, box.y, EXIT_W, EXIT_H, state->exit_armed,
               catalogue_font(datafile, DAT_FONT_BODY), "Exit Game", BUTTON_PLAIN);
}

int exit_button_parts(const GAME_STATE *state, const DATAFILE *, PICTURE_PART *parts, int room) {
   if (room < 1)
      return -1;
   parts[0] = PICTURE_PART{PART_EXIT, state->exit_armed, exit_box()};
   return 1;
}

HIT_RECT exit_hit_rect() {
   // Exactly the area the button covers.
   PICTURE_RECT box = exit_box();
   return HIT_RECT{box.x, box.y, box.x + box.w - 1, box.y + box.h - 1};
}

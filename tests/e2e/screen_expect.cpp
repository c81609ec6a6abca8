// screen_expect.cpp: expected pixels of the game window, drawn with the library from data.dat.
#include "screen_expect.h"
#include "places.h"
#include "shell/catalogue.h"
#include <stdlib.h>

// The table's origin on the 640 x 480 screen (places.txt).
enum { ORIGIN_X = TABLE_ORIGIN_X, ORIGIN_Y = TABLE_ORIGIN_Y, COLOUR_SLACK = 8 };

SHOWN_COLOUR palette_colour(int index) {
   RGB entry;
   get_color(index, &entry);
   return {entry.r * 255 / 63, entry.g * 255 / 63, entry.b * 255 / 63};
}

SHOWN_COLOUR makecol_colour(int r, int g, int b) {
   return palette_colour(makecol8(r, g, b));
}

bool colour_near(const unsigned char *pixel, SHOWN_COLOUR colour) {
   return abs(pixel[0] - colour.r) <= COLOUR_SLACK && abs(pixel[1] - colour.g) <= COLOUR_SLACK &&
          abs(pixel[2] - colour.b) <= COLOUR_SLACK;
}

bool window_colour_at(const WINDOW_PICTURE &picture, int x, int y, SHOWN_COLOUR colour) {
   if (x < 0 || y < 0 || x >= picture.w || y >= picture.h)
      return false;
   return colour_near(picture.at(x, y), colour);
}

int picture_mismatches(const WINDOW_PICTURE &picture, BITMAP *expected, int x1, int y1, int x2,
                       int y2, bool skip_colour_0) {
   int mismatches = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) {
         int index = getpixel(expected, x, y);
         if (index < 0 || (skip_colour_0 && index == 0))
            continue;
         if (!window_colour_at(picture, x, y, palette_colour(index)))
            mismatches++;
      }
   return mismatches;
}

int title_art_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile) {
   BITMAP *art = catalogue_bitmap(datafile, DAT_TITLE_ART);
   BITMAP *expected = create_bitmap_ex(8, 640, 480);
   clear_bitmap(expected);
   draw_sprite(expected, art, 230, 121);
   int mismatches =
       picture_mismatches(picture, expected, 230, 121, 230 + art->w - 1, 121 + art->h - 1, true);
   destroy_bitmap(expected);
   return mismatches;
}

void card_rest_place(const CARD &card, int *sx, int *sy) {
   if (card.pile == PILE_WASTE) {
      *sx = ORIGIN_X + WASTE_TABLE_X;
      *sy = ORIGIN_Y + WASTE_TABLE_Y;
   } else if (card.pile == PILE_STOCK) {
      *sx = ORIGIN_X + STOCK_FIRST_TABLE_X + STOCK_STEP * (card.slot - STOCK_FIRST);
      *sy = ORIGIN_Y + STOCK_FIRST_TABLE_Y;
   } else {
      *sx = ORIGIN_X + TABLEAU_STEP_X * TABLEAU_COLUMN[card.slot] + TABLEAU_MARGIN_X;
      *sy = ORIGIN_Y + TABLEAU_STEP_Y * TABLEAU_ROW[card.slot] + TABLEAU_MARGIN_Y;
   }
}

void draw_expected_card(BITMAP *bmp, const DATAFILE *datafile, const CARD &card) {
   int sx, sy;
   card_rest_place(card, &sx, &sy);
   int object = card.face_up ? card.suit * 13 + card.rank - 1 : DAT_CARD_BACK;
   draw_sprite(bmp, catalogue_bitmap(datafile, object), sx, sy);
}

void draw_expected_table(BITMAP *bmp, const DATAFILE *datafile, const CARD *cards) {
   clear_bitmap(bmp);
   draw_sprite(bmp, catalogue_bitmap(datafile, DAT_STOCK_BASE), ORIGIN_X + 5, ORIGIN_Y + 222);
   for (int p = 0; p < CARD_COUNT; p++)
      draw_expected_card(bmp, datafile, cards[p]);
}

int text_mismatches(const WINDOW_PICTURE &picture, FONT *text_font, int x, int y, int align,
                    const std::string &text) {
   BITMAP *bmp = create_bitmap_ex(8, picture.w, picture.h);
   clear_bitmap(bmp);
   int black = makecol8(0, 0, 0);
   int length = text_length(text_font, text.c_str());
   int left = x;
   if (align < 0)
      textprintf_ex(bmp, text_font, x, y, black, -1, "%s", text.c_str());
   else if (align == 0) {
      textprintf_centre_ex(bmp, text_font, x, y, black, -1, "%s", text.c_str());
      left = x - length / 2;
   } else {
      textprintf_right_ex(bmp, text_font, x, y, black, -1, "%s", text.c_str());
      left = x - length;
   }
   SHOWN_COLOUR shown_black = palette_colour(black);
   int mismatches = 0;
   for (int py = y - 1; py <= y + text_height(text_font); py++)
      for (int px = left - 1; px <= left + length; px++) {
         if (px < 0 || py < 0 || px >= picture.w || py >= picture.h)
            continue;
         bool drawn = getpixel(bmp, px, py) == black;
         if (drawn != colour_near(picture.at(px, py), shown_black))
            mismatches++;
      }
   destroy_bitmap(bmp);
   return mismatches;
}

int status_line_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int run,
                           int score, int round) {
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   return text_mismatches(picture, heading, 38, 71, -1, "Run: " + std::to_string(run)) +
          text_mismatches(picture, heading, 320, 71, 0, "Score: " + std::to_string(score)) +
          text_mismatches(picture, heading, 603, 71, 1, "Round: " + std::to_string(round));
}

bool wait_input_ready(X11_SESSION *session, const DATAFILE *datafile, int x, int y,
                      int timeout_ms) {
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   // "Exit Game" lies at (38, 399), 22 high; its caption is centred on x 70.
   // Pressed near its bottom right corner, so that the pointer stays off the
   // caption, until the button shows pressed.
   int pressed_top = 399 + 11 - text_height(body) / 2 + 1;
   WINDOW_PICTURE picture;
   if (!move_pointer(session, 100, 420) || !left_button(session, true) ||
       !wait_until(timeout_ms, 10, [&] {
          return window_picture(session, session->game_window, &picture) &&
                 text_mismatches(picture, body, 70, pressed_top, 0, "Exit Game") == 0;
       }))
      return false;
   // Let go only once the game has run a frame with the pointer off the
   // button, or an armed button would act.
   return move_pointer(session, x, y) && pointer_settled(session, x, y) &&
          left_button(session, false);
}

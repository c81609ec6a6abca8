// screen_expect.cpp: expected pixels of the game window, drawn with the library from data.dat.
#include "screen_expect.h"
#include "places.h"
#include "shell/catalogue.h"
#include <stdlib.h>

// The table's origin on the 640 x 480 screen (places.txt).
enum { ORIGIN_X = TABLE_ORIGIN_X, ORIGIN_Y = TABLE_ORIGIN_Y, COLOUR_SLACK = 8 };

// Palette entries run from 0 to 63 and the window's from 0 to 255, so 32 becomes 32 * 255 / 63 =
// 129. The entry comes from the library's current palette, which must therefore be the game's when
// this is called.
SHOWN_COLOUR palette_colour(int index) {
   RGB entry;
   get_color(index, &entry);
   return {entry.r * 255 / 63, entry.g * 255 / 63, entry.b * 255 / 63};
}

// Goes through the palette index, so the result is the colour an 8-bit screen can show for r, g,
// b, not always exactly those values.
SHOWN_COLOUR makecol_colour(int r, int g, int b) {
   return palette_colour(makecol8(r, g, b));
}

// The slack applies to each channel by itself, ends included: for 129 anything from 121 to 137
// passes.
bool colour_near(const unsigned char *pixel, SHOWN_COLOUR colour) {
   return abs(pixel[0] - colour.r) <= COLOUR_SLACK && abs(pixel[1] - colour.g) <= COLOUR_SLACK &&
          abs(pixel[2] - colour.b) <= COLOUR_SLACK;
}

// A place outside the picture counts as the wrong colour, so a window that is too small gives
// mismatches instead of passing unseen.
bool window_colour_at(const WINDOW_PICTURE &picture, int x, int y, SHOWN_COLOUR colour) {
   if (x < 0 || y < 0 || x >= picture.w || y >= picture.h)
      return false;
   return colour_near(picture.at(x, y), colour);
}

// Both corners belong to the area. With skip_colour_0, pixels left at 0 in the expected bitmap are
// not compared, so only what was drawn there counts.
int picture_mismatches(const WINDOW_PICTURE &picture, BITMAP *expected, int x1, int y1, int x2,
                       int y2, bool skip_colour_0) {
   int mismatches = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) {
         int index = getpixel(expected, x, y);
         // getpixel() gives -1 outside the bitmap, where nothing is expected.
         if (index < 0 || (skip_colour_0 && index == 0))
            continue;
         if (!window_colour_at(picture, x, y, palette_colour(index)))
            mismatches++;
      }
   return mismatches;
}

// Colour 0 is compared here too, so a card left where bare table should be is found.
int table_inside_mismatches(const WINDOW_PICTURE &picture, BITMAP *expected) {
   return picture_mismatches(picture, expected, TABLE_INSIDE.x1, TABLE_INSIDE.y1, TABLE_INSIDE.x2,
                             TABLE_INSIDE.y2, false);
}

int art_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int object, int x,
                   int y) {
   BITMAP *art = catalogue_bitmap(datafile, object);
   BITMAP *expected = create_bitmap_ex(8, 640, 480);
   clear_bitmap(expected);
   draw_sprite(expected, art, x, y);
   // The last column and row are included, hence the - 1: art 100 wide at x = 10 covers 10 to 109.
   int mismatches =
       picture_mismatches(picture, expected, x, y, x + art->w - 1, y + art->h - 1, true);
   destroy_bitmap(expected);
   return mismatches;
}

int title_art_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile) {
   return art_mismatches(picture, datafile, DAT_TITLE_ART, TITLE_ART_X, TITLE_ART_Y);
}

// The waste is tested first because a card there keeps the slot it came from, which no longer says
// where it lies. Whatever is neither waste nor stock is placed as tableau, so its slot must be a
// valid index into the tableau tables.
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
   // Face-up cards are stored suit by suit with ranks counted from 1: suit 2, rank 5 is object 2 *
   // 13 + 5 - 1 = 30.
   int object = card.face_up ? card.suit * 13 + card.rank - 1 : DAT_CARD_BACK;
   draw_sprite(bmp, catalogue_bitmap(datafile, object), sx, sy);
}

// Cards are drawn in array order, so where two overlap the later one covers the earlier. The stock
// base goes first to lie under them all.
void draw_expected_table(BITMAP *bmp, const DATAFILE *datafile, const CARD *cards) {
   clear_bitmap(bmp);
   draw_sprite(bmp, catalogue_bitmap(datafile, DAT_STOCK_BASE), ORIGIN_X + 5, ORIGIN_Y + 222);
   for (int p = 0; p < CARD_COUNT; p++)
      draw_expected_card(bmp, datafile, cards[p]);
}

// Compares black against not black in both directions, so a missing stroke and a stray one each
// count. What colour lies behind the text does not matter.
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
      // The left edge follows the library's own centring: text 80 wide at x = 320 starts at 280,
      // and columns 279 to 360 are compared.
      left = x - length / 2;
   } else {
      textprintf_right_ex(bmp, text_font, x, y, black, -1, "%s", text.c_str());
      left = x - length;
   }
   SHOWN_COLOUR shown_black = palette_colour(black);
   int mismatches = 0;
   // One pixel more on each side than the text covers, so that text that runs on or is slightly
   // shifted shows up as black in the margin.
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

// A line of text centred on y, as the game places its captions.
static int centred_top(FONT *text_font, int y) {
   return y - text_height(text_font) / 2;
}

// The pressed caption is expected one pixel lower, which is enough for text_mismatches() to tell
// the two looks apart.
int caption_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int x, int y,
                       const char *caption, bool pressed) {
   FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
   return text_mismatches(picture, body, x, centred_top(body, y) + (pressed ? 1 : 0), 0, caption);
}

// Aligned right: the last digit stays in place and longer scores grow to the left.
int final_score_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int score) {
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   return text_mismatches(picture, heading, FINAL_SCORE_X, centred_top(heading, FINAL_SCORE_Y), 1,
                          std::to_string(score));
}

// The sum is 0 only when all three parts match. Here 71 is the top of the text, not its middle as
// for captions.
int status_line_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int run,
                           int score, int round) {
   FONT *heading = catalogue_font(datafile, DAT_FONT_HEADING);
   return text_mismatches(picture, heading, 38, 71, -1, "Run: " + std::to_string(run)) +
          text_mismatches(picture, heading, 320, 71, 0, "Score: " + std::to_string(score)) +
          text_mismatches(picture, heading, 603, 71, 1, "Round: " + std::to_string(round));
}

// Expects the title screen with its "Exit Game" button. A changed caption proves that the game
// reads the mouse; on success the pointer is left at x, y with the button up.
bool wait_input_ready(X11_SESSION *session, const DATAFILE *datafile, int x, int y,
                      int timeout_ms) {
   // "Exit Game" pressed near its bottom right corner, so that the pointer
   // stays off the caption, until the button shows pressed.
   if (!move_pointer(session, EXIT_GAME_RECT.x2 - 1, EXIT_GAME_RECT.y2 - 1) ||
       !left_button(session, true) ||
       wait_for_picture(session, session->game_window, timeout_ms, [&](const WINDOW_PICTURE &p) {
          return caption_mismatches(p, datafile, EXIT_GAME_X, EXIT_GAME_Y, "Exit Game", true);
       }) != 0)
      return false;
   // Let go only once the game has run a frame with the pointer off the
   // button, or an armed button would act.
   return move_pointer(session, x, y) && pointer_settled(session, x, y) &&
          left_button(session, false);
}

// screen_expect.h: what the game window should show, worked out from data.dat and the table layout.
#pragma once
#include "rules/cards.h"
#include "x11_session.h"
#include <allegro.h>
#include <string>

// A colour as the window shows it, 8 bits per channel.
struct SHOWN_COLOUR {
   int r, g, b;
};

// Palette entry i of data.dat scaled from 6 to 8 bits, and the entry that
// makecol picks for (r, g, b). The archive's palette must be current.
SHOWN_COLOUR palette_colour(int index);
SHOWN_COLOUR makecol_colour(int r, int g, int b);
// Within a few units per channel: palette channels have 6 bits.
bool colour_near(const unsigned char *pixel, SHOWN_COLOUR colour);
bool window_colour_at(const WINDOW_PICTURE &picture, int x, int y, SHOWN_COLOUR colour);

// Pixels of x1..x2 by y1..y2 (inclusive) where the window differs from an
// 8-bit picture; pixels of colour 0 in the picture are skipped when asked
// (there the picture has nothing to say).
int picture_mismatches(const WINDOW_PICTURE &picture, BITMAP *expected, int x1, int y1, int x2,
                       int y2, bool skip_colour_0);

// Pixels of the inside of the table frame (places.txt's TABLE_INSIDE) where
// the window differs from an 8-bit picture of the whole screen.
int table_inside_mismatches(const WINDOW_PICTURE &picture, BITMAP *expected);

// Pixels of a picture of the archive (object) drawn at (x, y) where the
// window differs; the title screen's at its place (places.txt's TITLE_ART).
int art_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int object, int x,
                   int y);
int title_art_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile);

// Screen place of a card at rest, from its slot and pile alone: tableau slots
// by their column and row, stock slots spread 13 pixels apart, the waste place.
void card_rest_place(const CARD &card, int *sx, int *sy);

// The play screen's cards as they should lie once every flight has ended:
// the stock base, then the 52 cards in table order, each with its face or
// its back. Colour 0 where nothing of them is.
void draw_expected_table(BITMAP *bmp, const DATAFILE *datafile, const CARD *cards);
// One card alone at its place.
void draw_expected_card(BITMAP *bmp, const DATAFILE *datafile, const CARD &card);

// Pixels around a black text where the window's black and the text drawn
// with the library at the same place disagree. align: -1 left edge at x,
// 0 centred on x, 1 right edge at x.
int text_mismatches(const WINDOW_PICTURE &picture, FONT *text_font, int x, int y, int align,
                    const std::string &text);

// Pixels around the caption of the button whose middle is (x, y) (places.txt:
// PLAY_NOW, OK, PLAY_AGAIN, EXIT_GAME) where the window differs from it, as
// the button shows it released or, one pixel lower, pressed.
int caption_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int x, int y,
                       const char *caption, bool pressed = false);

// The same for the game-over panel's final score (places.txt's FINAL_SCORE).
int final_score_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int score);

// The three figures of the status line, each compared as text.
int status_line_mismatches(const WINDOW_PICTURE &picture, const DATAFILE *datafile, int run,
                           int score, int round);

// Waits until the game sees the mouse: the left button held on "Exit Game"
// until the button shows its pressed look (the caption one pixel lower),
// then the pointer moved off it to (x, y) and, once the game has run a frame
// with it there, the button let go, which leaves every screen as it was.
// Presses made earlier may be lost.
bool wait_input_ready(X11_SESSION *session, const DATAFILE *datafile, int x, int y, int timeout_ms);

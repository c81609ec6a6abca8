// assets_test.cpp: the built data.dat: object kinds, picture sizes and masks, palette, font fits.
#include "settings.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "support/pixels.h"
#include "ui/buttons.h"
#include "ui/shapes.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <math.h>
#include <string>
#include <vector>

namespace {

DATAFILE *archive() {
   static DATAFILE *dat = headless_start();
   return dat;
}

BITMAP *picture(int index) {
   return catalogue_bitmap(archive(), index);
}

FONT *body() {
   return catalogue_font(archive(), DAT_FONT_BODY);
}

FONT *heading() {
   return catalogue_font(archive(), DAT_FONT_HEADING);
}

class Assets : public ::testing::Test {
 protected:
   void SetUp() override {
      ASSERT_NE(archive(), nullptr) << TOLVANE_DATA_DAT << " does not load with the password";
   }
};

// Pixels of colour index 0 (transparent) in x1..x2 by y1..y2, inclusive;
// outside the bitmap getpixel gives -1, which is never counted.
int transparent_count(BITMAP *bmp, int x1, int y1, int x2, int y2) {
   return count_colour(bmp, x1, y1, x2, y2, 0);
}

int area(const BITMAP *bmp, int x1, int y1, int x2, int y2) {
   int w = (x2 < bmp->w - 1 ? x2 : bmp->w - 1) - (x1 > 0 ? x1 : 0) + 1;
   int h = (y2 < bmp->h - 1 ? y2 : bmp->h - 1) - (y1 > 0 ? y1 : 0) + 1;
   return w > 0 && h > 0 ? w * h : 0;
}

bool same_pixels(BITMAP *a, BITMAP *b) {
   if (a->w != b->w || a->h != b->h)
      return false;
   for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++)
         if (getpixel(a, x, y) != getpixel(b, x, y))
            return false;
   return true;
}

} // namespace

TEST_F(Assets, HoldsSixtyOneObjectsOfTheCataloguedKinds) {
   int count = 0;
   while (archive()[count].type != DAT_END)
      count++;
   EXPECT_EQ(count, DAT_COUNT);
   const struct {
      int first, last, type;
   } kinds[] = {
       {0, 51, DAT_BITMAP},                         // faces
       {DAT_CARD_BACK, DAT_STOCK_BASE, DAT_BITMAP}, // back, pointer, stock base
       {DAT_FONT_BODY, DAT_FONT_HEADING, DAT_FONT}, // the two fonts
       {DAT_CORNER, DAT_TITLE_ART, DAT_BITMAP},     // corner, game-over, title
       {DAT_GAME_PALETTE, DAT_GAME_PALETTE, DAT_PALETTE},
   };
   for (const auto &k : kinds)
      for (int i = k.first; i <= k.last && i < count; i++)
         EXPECT_EQ(archive()[i].type, k.type) << "object " << i;
   // And every object as the catalogue's table has it, which packed the archive.
   for (int i = 0; i < DAT_COUNT && i < count; i++) {
      EXPECT_EQ(archive()[i].type, CATALOGUE[i].kind) << "object " << i;
      if (CATALOGUE[i].w && archive()[i].type == DAT_BITMAP) {
         EXPECT_EQ(picture(i)->w, CATALOGUE[i].w) << "object " << i;
         EXPECT_EQ(picture(i)->h, CATALOGUE[i].h) << "object " << i;
      }
   }
}

TEST_F(Assets, PicturesHaveTheirSizesAndAreEightBit) {
   const struct {
      int first, last, min_w, max_w, min_h, max_h;
   } sizes[] = {
       {0, DAT_CARD_BACK, 54, 54, 72, 72}, // every face and the back
       // From table y 222 (screen 313) to above the frame's inner line at
       // screen y 384, under the stock cards' 54 x 72 from table y 221.
       {DAT_STOCK_BASE, DAT_STOCK_BASE, 54, 54, 71, 71},
       {DAT_POINTER, DAT_POINTER, 8, 32, 12, 32},
       {DAT_CORNER, DAT_CORNER, 6, 6, 6, 6},
       // Inside the game-over panel's 3-pixel rim, drawn 6 px from its corner
       // (the panel covers 231 x 131 pixels).
       {DAT_GAME_OVER_ART, DAT_GAME_OVER_ART, 120, 231 - 3 - 3 - 6, 60, 131 - 3 - 3 - 6},
       // At the title panel's corner; the panel covers 182 x 239 pixels.
       {DAT_TITLE_ART, DAT_TITLE_ART, 150, 182, 200, 239},
   };
   for (const auto &s : sizes)
      for (int i = s.first; i <= s.last; i++) {
         BITMAP *bmp = picture(i);
         EXPECT_EQ(bitmap_color_depth(bmp), 8) << "object " << i;
         EXPECT_GE(bmp->w, s.min_w) << "object " << i;
         EXPECT_LE(bmp->w, s.max_w) << "object " << i;
         EXPECT_GE(bmp->h, s.min_h) << "object " << i;
         EXPECT_LE(bmp->h, s.max_h) << "object " << i;
      }
}

TEST_F(Assets, EveryFaceDiffersFromEveryOtherAndFromTheBack) {
   for (int a = 0; a <= DAT_CARD_BACK; a++)
      for (int b = a + 1; b <= DAT_CARD_BACK; b++)
         EXPECT_FALSE(same_pixels(picture(a), picture(b))) << "objects " << a << " and " << b;
}

TEST_F(Assets, CardsHaveTransparentRoundCornersAndAnOpaqueBody) {
   std::vector<int> cards;
   for (int i = 0; i <= DAT_CARD_BACK; i++)
      cards.push_back(i);
   cards.push_back(DAT_STOCK_BASE);
   for (int i : cards) {
      BITMAP *bmp = picture(i);
      int r = bmp->w - 1, b = bmp->h - 1;
      // The three outermost pixels of each corner lie outside the rounding.
      int corners[][2] = {{0, 0}, {1, 0}, {0, 1},     {r, 0}, {r - 1, 0}, {r, 1},
                          {0, b}, {1, b}, {0, b - 1}, {r, b}, {r - 1, b}, {r, b - 1}};
      for (auto &c : corners)
         EXPECT_EQ(getpixel(bmp, c[0], c[1]), 0) << "object " << i << " at " << c[0] << "," << c[1];
      // Everything but the 5 x 5 corner squares is card: index 0 there would
      // let the table show through.
      EXPECT_EQ(transparent_count(bmp, 5, 0, r - 5, b), 0) << "object " << i;
      EXPECT_EQ(transparent_count(bmp, 0, 5, r, b - 5), 0) << "object " << i;
      // And a corner square is not all transparent either: the rounding is
      // drawn into it.
      EXPECT_LT(transparent_count(bmp, 0, 0, 4, 4), 25) << "object " << i;
   }
}

TEST_F(Assets, TwoSuitsAreRedAndTwoBlack) {
   const RGB *pal = catalogue_palette(archive(), DAT_GAME_PALETTE);
   int red_suits = 0;
   for (int suit = 0; suit < 4; suit++) {
      int red = 0, black = 0;
      for (int rank = 1; rank <= 10; rank++) {
         BITMAP *bmp = picture(suit * 13 + rank - 1);
         for (int y = 0; y < bmp->h; y++)
            for (int x = 0; x < bmp->w; x++) {
               const RGB &c = pal[getpixel(bmp, x, y)];
               red += c.r >= 40 && c.g <= 16 && c.b <= 20;
               black += c.r <= 8 && c.g <= 8 && c.b <= 8;
            }
      }
      // The number cards carry only their suit's ink (and the white and the
      // card's grey edge): red ones have no black, black ones no red.
      EXPECT_TRUE((red > 500 && black == 0) || (black > 500 && red == 0))
          << "suit " << suit << ": " << red << " red and " << black << " black pixels";
      red_suits += red > 0;
   }
   EXPECT_EQ(red_suits, 2);
}

TEST_F(Assets, MakecolFindsAnExactEntryForEveryColourTheGameAsksFor) {
   const RGB *pal = catalogue_palette(archive(), DAT_GAME_PALETTE);
   const struct {
      const char *what;
      int r, g, b;
   } asked[] = {
       {"black", 0, 0, 0},
       {"white", 255, 255, 255},
       {"panel fill", 137, 190, 234},
       {"panel frame", 27, 79, 130},
       {"frame olive", 102, 102, 0},
       {"plain button rim and face", 202, 206, 153},
       {"plain shadow", 152, 153, 101},
       {"blue rim", 166, 203, 251},
       {"blue shadow", 69, 125, 195},
       {"blue face", 109, 158, 223},
       {"label cream", 255, 255, 227},
   };
   for (const auto &c : asked) {
      int index = makecol(c.r, c.g, c.b);
      EXPECT_NE(index, 0) << c.what;
      EXPECT_EQ(pal[index].r, c.r >> 2) << c.what;
      EXPECT_EQ(pal[index].g, c.g >> 2) << c.what;
      EXPECT_EQ(pal[index].b, c.b >> 2) << c.what;
      // Entry 0, the felt, is none of them.
      EXPECT_FALSE(pal[0].r == c.r >> 2 && pal[0].g == c.g >> 2 && pal[0].b == c.b >> 2) << c.what;
   }
}

TEST_F(Assets, BlackTextStandsOutOnTheFelt) {
   // Contrast of black on entry 0 by the usual relative-luminance formula;
   // 4.5 is the customary floor for small text.
   const RGB &felt = catalogue_palette(archive(), DAT_GAME_PALETTE)[0];
   auto linear = [](int six_bit) {
      double v = six_bit / 63.0;
      return v <= 0.04045 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
   };
   double luminance = 0.2126 * linear(felt.r) + 0.7152 * linear(felt.g) + 0.0722 * linear(felt.b);
   EXPECT_GE((luminance + 0.05) / 0.05, 4.5);
   // And it is a colour, not a grey: a table, not a void.
   EXPECT_GT(felt.g, felt.r + 8);
}

TEST_F(Assets, FontsAreMonoAndCoverPrintableAscii) {
   for (FONT *f : {body(), heading()}) {
      EXPECT_TRUE(is_mono_font(f));
      ASSERT_GE(get_font_ranges(f), 1);
      EXPECT_LE(get_font_range_begin(f, -1), ' ');
      EXPECT_GE(get_font_range_end(f, -1), '~');
      for (int c = ' ' + 1; c <= '~'; c++) {
         const char text[2] = {(char)c, 0};
         EXPECT_GT(text_length(f, text), 0) << "character " << c;
      }
   }
}

// The columns of a text's ink when drawn from x 0: first and last inked
// column, both -1 for none.
struct INK_SPAN {
   int first, last;
};

static INK_SPAN ink_span(FONT *f, const char *text) {
   BITMAP *bmp = create_bitmap_ex(8, text_length(f, text) + 1, text_height(f));
   clear_bitmap(bmp);
   textout_ex(bmp, f, text, 0, 0, 1, -1);
   INK_SPAN span = {-1, -1};
   for (int x = 0; x < bmp->w; x++)
      for (int y = 0; y < bmp->h; y++)
         if (getpixel(bmp, x, y) == 1) {
            if (span.first < 0)
               span.first = x;
            span.last = x;
            break;
         }
   destroy_bitmap(bmp);
   return span;
}

// Clear columns between the ink of a and the ink of b set right after it.
static int clear_between(FONT *f, const char *a, const char *b) {
   INK_SPAN left = ink_span(f, a), right = ink_span(f, b);
   return text_length(f, a) + right.first - left.last - 1;
}

// Whether the ink of b, set right after a, meets the ink of a side by side in
// some row. (Corners may meet: the bar of a bold "t" reaches out that far.)
static bool ink_touches(FONT *f, const char *a, const char *b) {
   int w = text_length(f, a) + text_length(f, b), h = text_height(f);
   BITMAP *first = create_bitmap_ex(8, w, h), *second = create_bitmap_ex(8, w, h);
   clear_bitmap(first);
   clear_bitmap(second);
   textout_ex(first, f, a, 0, 0, 1, -1);
   textout_ex(second, f, b, text_length(f, a), 0, 1, -1);
   bool touches = false;
   for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
         touches |= getpixel(second, x, y) == 1 && getpixel(first, x - 1, y) == 1;
   destroy_bitmap(first);
   destroy_bitmap(second);
   return touches;
}

TEST_F(Assets, EveryCharacterLeavesInk) {
   // A glyph hinted away would make "." or "," vanish from a line.
   for (FONT *f : {body(), heading()})
      for (int c = ' ' + 1; c <= '~'; c++) {
         const char text[2] = {(char)c, 0};
         EXPECT_GE(ink_span(f, text).first, 0) << "character " << c;
      }
}

TEST_F(Assets, LettersNeverTouchAndWordSpacesStandOut) {
   // In every text the game sets, neighbouring letters never meet, and a
   // word space leaves more clear columns than any pair of letters of that
   // text, at least three.
   const struct {
      FONT *(*font)();
      const char *text;
   } texts[] = {
       {body, "Base"},
       {body, "Clear Bonus"},
       {body, "Card Bonus"},
       {body, "Total"},
       {body, "Exit Game"},
       {body, "Play Now"},
       {body, "Play Again"},
       {body, "By Drovask"},
       {body, TOLVANE_AUTHOR_EMAIL},
       {body, "Round 99"},
       {body, "OK"},
       {body, "1234567890"},
       {heading, "Round 1 Statistics"},
       {heading, "Round 99 Statistics"},
       {heading, "Run: 99"},
       {heading, "Score: 123456"},
       {heading, "1234567890"},
   };
   for (const auto &t : texts) {
      FONT *f = t.font();
      std::string text = t.text;
      int widest_letter_gap = 0;
      for (size_t i = 0; i + 1 < text.size(); i++) {
         if (text[i] == ' ' || text[i + 1] == ' ')
            continue;
         std::string a = text.substr(i, 1), b = text.substr(i + 1, 1);
         EXPECT_FALSE(ink_touches(f, a.c_str(), b.c_str())) << "\"" << text << "\" at " << a + b;
         widest_letter_gap = std::max(widest_letter_gap, clear_between(f, a.c_str(), b.c_str()));
      }
      for (size_t i = 1; i + 1 < text.size(); i++) {
         if (text[i] != ' ')
            continue;
         int gap = clear_between(f, text.substr(i - 1, 2).c_str(), text.substr(i + 1, 1).c_str());
         EXPECT_GE(gap, 3) << "\"" << text << "\" at " << text.substr(i - 1, 3);
         EXPECT_GT(gap, widest_letter_gap) << "\"" << text << "\" at " << text.substr(i - 1, 3);
         printf("\"%s\": word space %d clear columns, widest gap between letters %d\n", t.text, gap,
                widest_letter_gap);
      }
   }
}

TEST_F(Assets, ButtonCaptionsFitTheirFaces) {
   // A caption is centred in its button, with its top at y + 11 - t / 2
   // (one lower when pressed); the face runs from y + 3 to y + h - 3 and its
   // width is about w - 6.
   const struct {
      const char *caption;
      int w;
   } buttons[] = {{"Exit Game", 63}, {"Play Now", 54}, {"OK", 36}, {"Play Again", 59}};
   int t = text_height(body());
   for (const auto &b : buttons) {
      EXPECT_LE(text_length(body(), b.caption), b.w - 6) << b.caption;
      for (int pressed = 0; pressed <= 1; pressed++) {
         int top = 11 - t / 2 + pressed;
         EXPECT_GE(top, 3) << b.caption;
         EXPECT_LE(top + t - 1, 22 - 3) << b.caption;
      }
   }
}

TEST_F(Assets, ButtonCaptionsKeepTwoClearColumnsFromTheInnerBevel) {
   // Drawn by the game's own button code at the game's widths: the caption's
   // ink stays two columns clear of the bevel lines at x + 2 and x + w - 2,
   // released and pressed.
   const struct {
      const char *caption;
      int w, style;
   } buttons[] = {{"Exit Game", 63, BUTTON_PLAIN},
                  {"Play Now", 54, BUTTON_BLUE},
                  {"OK", 36, BUTTON_BLUE},
                  {"Play Again", 59, BUTTON_BLUE}};
   const int x = 10, y = 10, h = 22;
   int black = makecol(0, 0, 0), least = 1 << 20;
   for (const auto &b : buttons)
      for (int pressed = 0; pressed <= 1; pressed++) {
         BITMAP *bmp = create_bitmap_ex(8, 100, 50);
         clear_bitmap(bmp);
         draw_button(bmp, x, y, b.w, h, pressed, body(), b.caption, b.style);
         int first = -1, last = -1;
         for (int cx = x + 3; cx <= x + b.w - 3; cx++)
            for (int cy = y + 3; cy <= y + h - 3; cy++)
               if (getpixel(bmp, cx, cy) == black) {
                  if (first < 0)
                     first = cx;
                  last = cx;
               }
         destroy_bitmap(bmp);
         ASSERT_GE(first, 0) << b.caption;
         int left = first - (x + 2) - 1, right = (x + b.w - 2) - last - 1;
         EXPECT_GE(left, 2) << b.caption << (pressed ? " pressed" : "");
         EXPECT_GE(right, 2) << b.caption << (pressed ? " pressed" : "");
         least = std::min({least, left, right});
      }
   printf("captions stand at least %d clear columns from the inner bevel\n", least);
}

TEST_F(Assets, FiguresAreOfEqualWidth) {
   // Scores and counts change figure by figure; with one advance for every
   // digit the rest of the text stays where it is.
   for (FONT *f : {body(), heading()}) {
      int zero = text_length(f, "0");
      for (char c = '1'; c <= '9'; c++) {
         char text[2] = {c, 0};
         EXPECT_EQ(text_length(f, text), zero) << "figure " << c;
      }
      EXPECT_EQ(text_length(f, "Score: 111111"), text_length(f, "Score: 888888"));
   }
}

TEST_F(Assets, StatusLineFitsAboveTheFrameAndAcrossTheTable) {
   int t = text_height(heading());
   // Top at y 71; the frame's outer line is at y 92.
   EXPECT_LE(71 + t - 1, 91);
   EXPECT_GE(t, 8);
   // "Run" from x 38, "Score" centred on 320, "Round" ending at 603, with
   // large figures, do not run into each other.
   int run_end = 38 + text_length(heading(), "Run: 99");
   int score_w = text_length(heading(), "Score: 123456");
   int score_start = 320 - score_w / 2;
   int round_start = 603 - text_length(heading(), "Round: 99");
   EXPECT_LT(run_end, score_start);
   EXPECT_LT(score_start + score_w, round_start);
}

TEST_F(Assets, StatisticsPanelTextsFitBetweenItsEdges) {
   // The heading is centred on 320 between the rule's ends, x 262..379.
   for (const char *title : {"Round 1 Statistics", "Round 10 Statistics", "Round 99 Statistics"})
      EXPECT_LE(text_length(heading(), title), 379 - 262) << title;
   // Rows: caption from x 279, figure ending at x 363, rows 17 px apart.
   const struct {
      const char *caption, *figure;
   } rows[] = {
       {"Base", "123456"}, {"Clear Bonus", "1000"}, {"Card Bonus", "2400"}, {"Total", "123456"}};
   for (const auto &row : rows)
      EXPECT_LE(text_length(body(), row.caption) + 2 + text_length(body(), row.figure), 363 - 279)
          << row.caption << " " << row.figure;
   EXPECT_LE(text_height(body()), 17);
}

TEST_F(Assets, ScoreFiguresFitTheirBoxes) {
   int t = text_height(heading());
   // A label pill is 21 pixels high with the text's top at 10 - (t + 1) / 2.
   int top = 10 - (t + 1) / 2;
   EXPECT_GE(top, 0);
   EXPECT_LE(top + t - 1, 20);
   // The final score, right edge at x 427 and top at 235 - t / 2, inside the
   // white box (316, 224) to (429, 246).
   int score_top = 235 - t / 2;
   EXPECT_GT(score_top, 224);
   EXPECT_LT(score_top + t - 1, 246);
   EXPECT_GT(427 - text_length(heading(), "9999999"), 316);
}

TEST_F(Assets, CreditLinesAndBannerFit) {
   int t = text_height(body());
   // Right-aligned at x 603 from y 394, the second line one row lower than
   // the first ends; left of them is "Exit Game", x 38..101.
   EXPECT_LE(395 + t + t - 1, 479);
   EXPECT_GT(603 - text_length(body(), "By Drovask"), 101);
   EXPECT_GT(603 - text_length(body(), TOLVANE_AUTHOR_EMAIL), 101);
   // "Round %d" centred in the banner box x 285..355, y 225..255, top at 234.
   EXPECT_LT(text_length(body(), "Round 99"), 355 - 285 - 2);
   EXPECT_LT(234 + t - 1, 255);
}

TEST_F(Assets, PointerHasItsTipAtTheOriginAndABlackOutline) {
   BITMAP *ptr = picture(DAT_POINTER);
   int black = makecol(0, 0, 0), white = makecol(255, 255, 255);
   EXPECT_NE(getpixel(ptr, 0, 0), 0);
   int whites = 0;
   auto opaque = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < ptr->w && y < ptr->h && getpixel(ptr, x, y) != 0;
   };
   for (int y = 0; y < ptr->h; y++)
      for (int x = 0; x < ptr->w; x++) {
         if (!opaque(x, y))
            continue;
         bool edge =
             !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
         EXPECT_EQ(getpixel(ptr, x, y), edge ? black : white) << x << "," << y;
         whites += !edge;
      }
   EXPECT_GE(whites, 20);
}

TEST_F(Assets, CornerOrnamentCoversTheFrameCorners) {
   BITMAP *corner = picture(DAT_CORNER);
   // The frame's lines meet 1, 2 and 4 pixels inside the ornament's corner;
   // the whole square is painted over them.
   EXPECT_EQ(transparent_count(corner, 0, 0, 5, 5), 0);
   int first = getpixel(corner, 0, 0), colours = 0;
   for (int y = 0; y < 6; y++)
      for (int x = 0; x < 6; x++)
         colours += getpixel(corner, x, y) != first;
   EXPECT_GT(colours, 0) << "a flat square is no ornament";
}

// Art on a dialog panel: where the panel is not its fill colour (the rim and
// the rounded outside), the picture must be transparent.
static void expect_inside_panel_fill(BITMAP *art, int panel_w, int panel_h, int offset) {
   BITMAP *panel = create_bitmap_ex(8, panel_w + 1, panel_h + 1);
   clear_bitmap(panel);
   draw_panel(panel, 0, 0, panel_w, panel_h);
   int fill = makecol(137, 190, 234);
   int outside = 0;
   for (int y = 0; y < art->h; y++)
      for (int x = 0; x < art->w; x++)
         if (getpixel(art, x, y) != 0 && getpixel(panel, x + offset, y + offset) != fill)
            outside++;
   EXPECT_EQ(outside, 0);
   destroy_bitmap(panel);
}

TEST_F(Assets, TitlePictureLeavesTheRimAndTheButtonFree) {
   BITMAP *art = picture(DAT_TITLE_ART);
   expect_inside_panel_fill(art, 181, 238, 0);
   // "Play Now" covers picture columns 63..117, rows 210..232.
   EXPECT_EQ(transparent_count(art, 63, 210, 117, 232), area(art, 63, 210, 117, 232));
   // It shows something: the name and cards take a good part of it.
   int painted = art->w * art->h - transparent_count(art, 0, 0, art->w - 1, art->h - 1);
   EXPECT_GT(painted, art->w * art->h / 10);
}

TEST_F(Assets, TitlePictureShowsTheDecksOwnCards) {
   // The faces and the back stand in the picture pixel for pixel (all but the
   // rounded corners, which blend into what lies under them): it is drawn by
   // the deck's own code, not a drawing of its own.
   BITMAP *art = picture(DAT_TITLE_ART);
   auto found = [&](BITMAP *card, int rows) {
      for (int y = 0; y + rows + 2 <= art->h; y++)
         for (int x = 0; x + card->w <= art->w; x++) {
            bool same = true;
            for (int cy = 2; cy < rows && same; cy++)
               for (int cx = 2; cx < card->w - 2 && same; cx++)
                  same = getpixel(art, x + cx, y + cy) == getpixel(card, cx, cy);
            if (same)
               return true;
         }
      return false;
   };
   int faces = 0;
   for (int i = 0; i < DAT_CARD_BACK; i++)
      faces += found(picture(i), picture(i)->h - 2);
   EXPECT_GE(faces, 3);
   // The face-down cards show their upper parts above the row in front.
   EXPECT_TRUE(found(picture(DAT_CARD_BACK), 28));
}

TEST_F(Assets, GameOverPictureLeavesTheScoreBoxAndTheButtonFree) {
   BITMAP *art = picture(DAT_GAME_OVER_ART);
   expect_inside_panel_fill(art, 230, 130, 6);
   // The white score box, (105, 43) to (218, 65) from the picture's corner,
   // and "Play Again", columns 79..138, rows 96..118.
   EXPECT_EQ(transparent_count(art, 105, 43, 218, 65), area(art, 105, 43, 218, 65));
   EXPECT_EQ(transparent_count(art, 79, 96, 138, 118), area(art, 79, 96, 138, 118));
   // The caption stands left of the box, level with it.
   EXPECT_LT(transparent_count(art, 0, 43, 104, 65), area(art, 0, 43, 104, 65));
}

TEST_F(Assets, PackingKeepsEveryPictureAsTheBuilderDrewIt) {
   // dat, given 8-bit pictures and -bpp 8, stores their palette indices
   // unchanged; the builder's files lie in the build folder's tools/art.
   std::string dir = TOLVANE_DATA_DAT;
   dir.replace(dir.rfind('/'), std::string::npos, "/tools/art/");
   const struct {
      int index;
      std::string file;
   } files[] = {{DAT_CARD_BACK, "card_back"},     {DAT_POINTER, "pointer"},
                {DAT_STOCK_BASE, "stock_base"},   {DAT_CORNER, "corner"},
                {DAT_GAME_OVER_ART, "game_over"}, {DAT_TITLE_ART, "title"}};
   std::vector<std::pair<int, std::string>> all;
   for (int i = 0; i < 52; i++) {
      char name[16];
      snprintf(name, sizeof name, "card_%02d", i);
      all.push_back({i, name});
   }
   for (const auto &f : files)
      all.push_back({f.index, f.file});
   packfile_password(NULL); // the builder's files are plain
   PALETTE drawn;
   for (const auto &f : all) {
      BITMAP *bmp = load_bmp((dir + f.second + ".bmp").c_str(), drawn);
      ASSERT_NE(bmp, nullptr) << f.second;
      EXPECT_TRUE(same_pixels(bmp, picture(f.first))) << f.second;
      destroy_bitmap(bmp);
   }
   const RGB *pal = catalogue_palette(archive(), DAT_GAME_PALETTE);
   for (int i = 0; i < 256; i++) {
      EXPECT_EQ(pal[i].r, drawn[i].r) << "entry " << i;
      EXPECT_EQ(pal[i].g, drawn[i].g) << "entry " << i;
      EXPECT_EQ(pal[i].b, drawn[i].b) << "entry " << i;
   }
   packfile_password(TOLVANE_PASSWORD);
}

// wine_e2e_test.cpp: the Windows program under Wine shows the title screen
// the Linux program shows, deals, plays to the game-over panel, ends on Esc,
// "Exit Game" and the close button, counts every tap, carries the game's
// icon, and refuses a missing data.dat in a box captioned "Tolvane", naming
// the folder in UTF-8; so does its test build whose memory all lies above
// 4 GB.
#include "greedy_play.h"
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "wine_session.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include "tolvane_window_icons.h"
#include "support/fresh_game.h"

namespace {

// Every test starts and ends with no Wine process of the prefix running.
class Windows : public ::testing::Test {
 protected:
   void SetUp() override { stop_wine(); }
   void TearDown() override { stop_wine(); }
};

// A fresh session with the Windows program started in it, once; under
// openbox when asked.
bool start_windows_game(X11_SESSION *session, int data,
                        const char *program = WINE_PACKAGE "/tolvane.exe",
                        bool window_manager = false) {
   return session_start(session) && (!window_manager || start_window_manager(session)) &&
          game_start(session, windows_options(data, program));
}

// The window once the game takes mouse input, with the pointer parked.
void ready_picture(X11_SESSION *session, DATAFILE *datafile, WINDOW_PICTURE *picture,
                   const char *moment) {
   ASSERT_TRUE(wait_game_window(session, 30000))
       << "no window \"Tolvane\"; the game " << describe_status(session->game_status);
   bool ready = wait_input_ready(session, datafile, PARK_X, PARK_Y, 30000);
   screenshot(session, moment);
   ASSERT_TRUE(ready) << "the game never saw the mouse";
   ASSERT_TRUE(window_picture(session, session->game_window, picture));
}

// The archive loaded headless, and the packed program started in a fresh
// session with real data, once, and ready for the mouse.
void start_ready(X11_SESSION *session, DATAFILE **datafile, WINDOW_PICTURE *picture,
                 bool window_manager = false) {
   *datafile = headless_start();
   ASSERT_NE(*datafile, nullptr);
   ASSERT_TRUE(start_windows_game(session, DATA_REAL, WINE_PACKAGE "/tolvane.exe", window_manager));
   ASSERT_NO_FATAL_FAILURE(ready_picture(session, *datafile, picture, "ready"));
}

// Pixels where two window pictures differ by more than the palette's rounding.
int picture_differences(const WINDOW_PICTURE &a, const WINDOW_PICTURE &b) {
   if (a.w != b.w || a.h != b.h)
      return a.w * a.h + 1;
   int differences = 0;
   for (int y = 0; y < a.h; y++)
      for (int x = 0; x < a.w; x++) {
         const unsigned char *p = a.at(x, y), *q = b.at(x, y);
         SHOWN_COLOUR c = {q[0], q[1], q[2]};
         differences += !colour_near(p, c);
      }
   return differences;
}

// Where the pointer rests over the table, when it is not parked: the table
// there is not looked at.
struct RESTING_POINTER {
   int x, y;
};

// The table after a deal and draws cards taken from the stock, whatever the
// deal: every face-down card and the stock base where they belong, and at
// each face-up place one card face of the archive, no face twice. The deal
// itself follows the C library's rand(), which differs between the two
// systems.
int table_mismatches(const WINDOW_PICTURE &picture, DATAFILE *datafile, BITMAP *expected,
                     int draws = 0, const RESTING_POINTER *pointer = nullptr) {
   static GAME_STATE game;
   fresh_game(&game, 1, SCREEN_PLAY);
   for (int i = 0; i < draws; i++)
      sim_click(&game, STOCK_CLICK_X, STOCK_CLICK_Y);
   sim_settle(&game);
   draw_expected_table(expected, datafile, game.cards);
   const BITMAP *face = (const BITMAP *)datafile[0].dat;
   for (const CARD &card : game.cards)
      if (card.face_up) {
         int sx, sy;
         card_rest_place(card, &sx, &sy);
         rectfill(expected, sx, sy, sx + face->w - 1, sy + face->h - 1, 0);
      }
   if (pointer) {
      const BITMAP *sprite = catalogue_bitmap(datafile, DAT_POINTER);
      rectfill(expected, pointer->x - 2, pointer->y - 2, pointer->x + sprite->w + 1,
               pointer->y + sprite->h + 1, 0);
   }
   int mismatches = picture_mismatches(picture, expected, 0, 0, 639, 479, true);
   // The faces are looked for only on a table that is right otherwise.
   if (mismatches)
      return mismatches;

   std::set<int> faces;
   for (int p = 0; p < CARD_COUNT; p++) {
      const CARD &card = game.cards[p];
      // Of the waste only its top card shows.
      if (!card.face_up || (card.pile == PILE_WASTE && p != WASTE_POS))
         continue;
      int found = -1;
      for (int f = 0; f < 52 && found < 0; f++) {
         CARD shown = card;
         shown.suit = f / 13;
         shown.rank = (uint16_t)(f % 13 + 1);
         clear_bitmap(expected);
         draw_expected_card(expected, datafile, shown);
         if (picture_mismatches(picture, expected, 0, 0, 639, 479, true) == 0)
            found = f;
      }
      if (found < 0 || !faces.insert(found).second)
         mismatches += face->w * face->h;
   }
   return mismatches;
}

// Waits (bounded) for the table after a deal and draws taken from the stock;
// the pixels unlike it in the last picture.
int wait_table(X11_SESSION *session, DATAFILE *datafile, BITMAP *expected, int draws = 0,
               const RESTING_POINTER *pointer = nullptr) {
   return wait_for_picture(
       session, session->game_window, 30000,
       [&](const WINDOW_PICTURE &p) {
          return table_mismatches(p, datafile, expected, draws, pointer);
       },
       nullptr, 50);
}

// A deal from the title by a held click on "Play Now", the pointer parked.
void deal(X11_SESSION *session, DATAFILE *datafile, BITMAP *expected) {
   ASSERT_TRUE(click_at(session, PLAY_NOW_X, PLAY_NOW_Y));
   ASSERT_TRUE(move_pointer(session, PARK_X, PARK_Y));
   ASSERT_EQ(wait_table(session, datafile, expected), 0) << "the dealt table is not shown";
}

// The packed program, and the test build whose every block of memory lies
// above 4 GB, as 64-bit Windows places it: an address the game or the
// library kept in 32 bits would then draw elsewhere or fault.
struct PROGRAM_CASE {
   const char *name;
   const char *path;
   bool high_memory; // writes high_memory.txt at exit
};

void PrintTo(const PROGRAM_CASE &c, std::ostream *out) {
   *out << c.name;
}

class WindowsProgram : public Windows, public ::testing::WithParamInterface<PROGRAM_CASE> {};

// The game-over panel drawn over the table: its rim, the score box and the
// art, pixel for pixel.
int game_over_mismatches(const WINDOW_PICTURE &picture, DATAFILE *datafile) {
   return art_mismatches(picture, datafile, DAT_GAME_OVER_ART, GAME_OVER_ART_X, GAME_OVER_ART_Y) +
          !window_colour_at(picture, 206, 240, makecol_colour(27, 79, 130)) +
          !window_colour_at(picture, 316, 235, makecol_colour(255, 255, 255));
}

TEST_P(WindowsProgram, TitleAsOnLinuxDealStockToGameOverAndEscEndsWithStatus0) {
   DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);

   WINDOW_PICTURE linux_title;
   {
      X11_SESSION linux_session;
      ASSERT_TRUE(session_start(&linux_session));
      ASSERT_TRUE(game_start(&linux_session, GAME_OPTIONS{}));
      ASSERT_NO_FATAL_FAILURE(ready_picture(&linux_session, datafile, &linux_title, "linux-title"));
   }

   X11_SESSION session;
   ASSERT_TRUE(start_windows_game(&session, DATA_REAL, GetParam().path));
   WINDOW_PICTURE picture;
   ASSERT_NO_FATAL_FAILURE(ready_picture(&session, datafile, &picture, "ready"));
   EXPECT_EQ(window_width(&session, session.game_window), 640);
   EXPECT_EQ(window_height(&session, session.game_window), 480);

   // The whole window, the pointer at the same place included.
   int differences = wait_for_picture(
       &session, session.game_window, 30000,
       [&](const WINDOW_PICTURE &p) { return picture_differences(p, linux_title); }, &picture, 50);
   screenshot(&session, "title");
   EXPECT_EQ(differences, 0) << "pixels of the title screen unlike the Linux program's";
   EXPECT_TRUE(window_colour_at(picture, 10, 200, palette_colour(0)));

   ASSERT_TRUE(click_at(&session, PLAY_NOW_X, PLAY_NOW_Y));
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   BITMAP *expected = create_bitmap_ex(8, 640, 480);
   int mismatches = wait_table(&session, datafile, expected);
   screenshot(&session, "dealt");
   EXPECT_EQ(mismatches, 0) << "the dealt table is not shown";

   // The whole stock drawn, then the empty stock clicked: the game is over.
   for (int i = 0; i < 24; i++)
      ASSERT_TRUE(click_at(&session, STOCK_CLICK_X, STOCK_CLICK_Y)) << "stock click " << i;
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   mismatches = wait_for_picture(
       &session, session.game_window, 30000,
       [&](const WINDOW_PICTURE &p) { return game_over_mismatches(p, datafile); }, nullptr, 50);
   destroy_bitmap(expected);
   screenshot(&session, "game-over");
   EXPECT_EQ(mismatches, 0) << "the game-over panel is not shown";

   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));

   if (GetParam().high_memory) {
      std::string record = read_text_file(session.folder + "/high_memory.txt");
      long long blocks = 0;
      unsigned long long lowest = 0;
      std::istringstream fields(record);
      std::string blocks_word, lowest_word;
      ASSERT_TRUE(fields >> blocks_word >> blocks >> lowest_word >> std::hex >> lowest &&
                  blocks_word == "blocks" && lowest_word == "lowest")
          << record;
      EXPECT_GT(blocks, 0) << record;
      EXPECT_GE(lowest, 0x100000000ULL) << "a block below 4 GB: " << record;
      printf("%s", record.c_str());
   }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsProgram,
    ::testing::Values(PROGRAM_CASE{"Packed", WINE_PACKAGE "/tolvane.exe", false},
                      PROGRAM_CASE{"AllMemoryAbove4GB", WINE_HIGH_MEMORY_PROGRAM, true}),
    [](const ::testing::TestParamInfo<PROGRAM_CASE> &param) {
       return std::string(param.param.name);
    });

// Presses let go at once, as a touchpad's tap sends them: the press and the
// release reach the program together, between two of its frames, and each
// tap acts once; a held click after them still draws one card. The pointer
// stays where it tapped: the library's driver takes the pointer's place when
// it reads the buttons, and the tests' moves come faster than any hand's.
TEST_F(Windows, TapsOnPlayNowAndTheStockEachActOnce) {
   X11_SESSION session;
   DATAFILE *datafile;
   WINDOW_PICTURE picture;
   ASSERT_NO_FATAL_FAILURE(start_ready(&session, &datafile, &picture));
   BITMAP *expected = create_bitmap_ex(8, 640, 480);

   ASSERT_TRUE(tap_at(&session, PLAY_NOW_X, PLAY_NOW_Y));
   const RESTING_POINTER on_play_now = {PLAY_NOW_X, PLAY_NOW_Y};
   int mismatches = wait_table(&session, datafile, expected, 0, &on_play_now);
   screenshot(&session, "tapped-play-now");
   EXPECT_EQ(mismatches, 0) << "a tap on \"Play Now\" did not deal";

   // Ten taps sent at once: ten cards from the stock, not fewer, not more.
   const int taps = 10;
   ASSERT_TRUE(taps_at(&session, STOCK_CLICK_X, STOCK_CLICK_Y, taps));
   const RESTING_POINTER on_stock = {STOCK_CLICK_X, STOCK_CLICK_Y};
   mismatches = wait_table(&session, datafile, expected, taps, &on_stock);
   screenshot(&session, "ten-taps");
   EXPECT_EQ(mismatches, 0) << taps << " taps on the stock did not draw " << taps << " cards";

   // A press held until the program has acted on it: one card more.
   ASSERT_TRUE(click_at(&session, STOCK_CLICK_X, STOCK_CLICK_Y));
   mismatches = wait_table(&session, datafile, expected, taps + 1, &on_stock);
   screenshot(&session, "held-click");
   EXPECT_EQ(mismatches, 0) << "a held click after the taps did not draw one card";
   destroy_bitmap(expected);

   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
}

// A press on the stock let go outside the window: the release still reaches
// the game (the mouse is read wherever the pointer is while the window is in
// front), so the next click draws a card; lost, the button would stay down
// for the game and no click would act again. Off the window the game draws
// no pointer.
TEST_F(Windows, AReleaseOutsideTheWindowLetsTheNextClickAct) {
   X11_SESSION session;
   DATAFILE *datafile = nullptr;
   WINDOW_PICTURE picture;
   ASSERT_NO_FATAL_FAILURE(start_ready(&session, &datafile, &picture));
   BITMAP *expected = create_bitmap_ex(8, 640, 480);
   ASSERT_NO_FATAL_FAILURE(deal(&session, datafile, expected));

   // The window lies in the middle of the screen, with room left of it.
   ASSERT_TRUE(move_pointer(&session, STOCK_CLICK_X, STOCK_CLICK_Y));
   ASSERT_TRUE(left_button(&session, true));
   ASSERT_TRUE(pointer_settled(&session, STOCK_CLICK_X, STOCK_CLICK_Y));
   ASSERT_TRUE(move_pointer(&session, -40, 240));
   ASSERT_TRUE(left_button(&session, false));
   int mismatches = wait_table(&session, datafile, expected, 1);
   screenshot(&session, "released-outside");
   EXPECT_EQ(mismatches, 0)
       << "the pressed stock drew no card, or the pointer shows off the window";

   ASSERT_TRUE(click_at(&session, STOCK_CLICK_X, STOCK_CLICK_Y));
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   mismatches = wait_table(&session, datafile, expected, 2);
   screenshot(&session, "clicked-after");
   EXPECT_EQ(mismatches, 0) << "the click after a release outside the window drew no card";
   destroy_bitmap(expected);

   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
}

// The icon the native build drew at this size, from its _NET_WM_ICON data.
std::vector<uint32_t> drawn_icon(int size) {
   const unsigned int *at = tolvane_window_icons;
   const unsigned int *end = at + sizeof tolvane_window_icons / sizeof *at;
   while (at + 2 <= end && (int)at[0] != size)
      at += 2 + (size_t)at[0] * at[1];
   return at + 2 <= end ? std::vector<uint32_t>(at + 2, at + 2 + (size_t)at[0] * at[1])
                        : std::vector<uint32_t>();
}

// The window's title bar and taskbar button show the exe's icon: Wine loads
// the library's icon group allegro_icon from the program's resources and puts
// its large and small icons on the window, pixel for pixel the ones drawn
// (without the group, Wine's own).
TEST_F(Windows, WindowCarriesTheIconOfTheExesResources) {
   X11_SESSION session;
   DATAFILE *datafile;
   WINDOW_PICTURE picture;
   ASSERT_NO_FATAL_FAILURE(start_ready(&session, &datafile, &picture));
   std::map<int, std::vector<uint32_t>> icons;
   wait_until(30000, 50, [&] {
      icons = window_icons(&session, session.game_window);
      return icons.count(16) && icons.count(32);
   });
   std::string sizes;
   for (const auto &icon : icons)
      sizes += " " + std::to_string(icon.first);
   for (int size : {16, 32}) {
      std::vector<uint32_t> drawn = drawn_icon(size);
      ASSERT_EQ(drawn.size(), (size_t)size * size) << "no " << size << " px icon was drawn";
      ASSERT_TRUE(icons.count(size)) << "no " << size << " px icon on the window; sizes:" << sizes;
      const std::vector<uint32_t> &shown = icons[size];
      size_t differ = 0;
      for (size_t i = 0; i < drawn.size() && i < shown.size(); i++)
         differ += shown[i] != drawn[i];
      EXPECT_EQ(differ, 0u) << "pixels of the " << size << " px icon unlike the drawn one";
   }
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
}

// Every way out, after a deal, without a window manager and under openbox:
// there the window is made inactive while the game ends, and the library's
// exit once waited for its own window thread for ever. Alt+F4 only under
// openbox, which acts on it itself: without a window manager the game under
// Wine misses it now and then (4 of 22 presses), before these changes too.
enum QUIT_WAY { QUIT_ESC, QUIT_EXIT_GAME, QUIT_CLOSE_REQUEST, QUIT_ALT_F4 };

struct QUIT_CASE {
   const char *name;
   QUIT_WAY way;
   bool window_manager;
};

// Shown in the test list by its name.
void PrintTo(const QUIT_CASE &c, std::ostream *out) {
   *out << c.name;
}

class WindowsQuit : public Windows, public ::testing::WithParamInterface<QUIT_CASE> {};

TEST_P(WindowsQuit, AfterADealEndsWithStatus0) {
   if (GetParam().window_manager && !*WINE_WINDOW_MANAGER)
      GTEST_SKIP() << "no openbox (scripts/install-deps test installs it)";
   X11_SESSION session;
   DATAFILE *datafile;
   WINDOW_PICTURE picture;
   ASSERT_NO_FATAL_FAILURE(start_ready(&session, &datafile, &picture, GetParam().window_manager));
   BITMAP *expected = create_bitmap_ex(8, 640, 480);
   deal(&session, datafile, expected);
   destroy_bitmap(expected);
   ASSERT_FALSE(HasFatalFailure());

   switch (GetParam().way) {
   case QUIT_ESC:
      ASSERT_TRUE(press_key(&session, "Escape"));
      break;
   case QUIT_EXIT_GAME:
      ASSERT_TRUE(click_at(&session, EXIT_GAME_X, EXIT_GAME_Y));
      break;
   case QUIT_CLOSE_REQUEST:
      send_close_request(&session, session.game_window);
      break;
   case QUIT_ALT_F4:
      ASSERT_TRUE(press_key(&session, "alt+F4"));
      break;
   }
   ASSERT_TRUE(game_wait_exit(&session, 20000))
       << "the game did not end (" << game_threads(&session) << ")";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsQuit,
    ::testing::Values(QUIT_CASE{"Esc", QUIT_ESC, false},
                      QUIT_CASE{"ExitGame", QUIT_EXIT_GAME, false},
                      QUIT_CASE{"CloseButton", QUIT_CLOSE_REQUEST, false},
                      QUIT_CASE{"EscUnderOpenbox", QUIT_ESC, true},
                      QUIT_CASE{"ExitGameUnderOpenbox", QUIT_EXIT_GAME, true},
                      QUIT_CASE{"CloseButtonUnderOpenbox", QUIT_CLOSE_REQUEST, true},
                      QUIT_CASE{"AltF4UnderOpenbox", QUIT_ALT_F4, true}),
    [](const ::testing::TestParamInfo<QUIT_CASE> &param) { return std::string(param.param.name); });

// Behind another window, asked to close as a taskbar's Close does, which
// leaves it behind: the game ends with status 0, in each of five starts.
// The library's default switch mode held the game until it came to the front.
TEST_F(Windows, ClosedBehindAnotherWindowEndsWithStatus0) {
   if (!*WINE_WINDOW_MANAGER)
      GTEST_SKIP() << "no openbox (scripts/install-deps test installs it)";
   const int runs = 5;
   int ended = 0;
   std::string failures;
   for (int run = 0; run < runs; run++) {
      stop_wine();
      X11_SESSION session;
      DATAFILE *datafile;
      WINDOW_PICTURE picture;
      ASSERT_NO_FATAL_FAILURE(start_ready(&session, &datafile, &picture, true));
      X_WINDOW cover = cover_window(&session);
      ASSERT_NE(cover, 0u) << "the window over the game never became active";
      std::string where;
      wait_until(30000, 100, [&] {
         where = close_from_taskbar(&session, true);
         return where == "behind";
      });
      ASSERT_EQ(where, "behind") << "the game stayed in front of the window over it";
      ASSERT_EQ(close_from_taskbar(&session), "behind");
      bool gone = game_wait_exit(&session, 20000);
      if (gone && exited_with(session.game_status, 0) && active_window(&session) == cover)
         ended++;
      else
         failures += "\n  start " + std::to_string(run) + ": " +
                     (gone ? describe_status(session.game_status) +
                                 (active_window(&session) == cover ? "" : ", came to the front")
                           : "still running (" + game_threads(&session) + ")");
   }
   printf("ClosedBehindAnotherWindow: %d of %d ended%s\n", ended, runs, failures.c_str());
   EXPECT_EQ(ended, runs) << failures;
}

// Under openbox, "Exit Game" pressed and held, the pointer moved off it,
// another window comes in front and goes: the button is still down, and back
// in front the game sees it so, pressed where the pointer lies, and the
// button shows pressed again when the pointer comes back onto it. The mouse
// driver takes the mouse only while the window is in front, and so a press
// that came while it looked away (as one does at a start, while the window
// manager is still handing the new window the focus) was lost.
TEST_F(Windows, AButtonHeldWhileBehindCountsBackInFront) {
   if (!*WINE_WINDOW_MANAGER)
      GTEST_SKIP() << "no openbox (scripts/install-deps test installs it)";
   X11_SESSION session;
   DATAFILE *datafile;
   WINDOW_PICTURE picture;
   ASSERT_NO_FATAL_FAILURE(start_ready(&session, &datafile, &picture, true));
   auto exit_game_pressed = [&](bool pressed) {
      return wait_for_picture(&session, session.game_window, 30000, [&](const WINDOW_PICTURE &p) {
                return caption_mismatches(p, datafile, EXIT_GAME_X, EXIT_GAME_Y, "Exit Game",
                                          pressed);
             }) == 0;
   };
   const int on_exit_x = EXIT_GAME_RECT.x2 - 1, on_exit_y = EXIT_GAME_RECT.y2 - 1;
   ASSERT_TRUE(move_pointer(&session, on_exit_x, on_exit_y));
   ASSERT_TRUE(left_button(&session, true));
   ASSERT_TRUE(exit_game_pressed(true)) << "the press on \"Exit Game\" never showed";
   ASSERT_TRUE(pointer_settled(&session, PARK_X, PARK_Y));
   ASSERT_TRUE(exit_game_pressed(false)) << "\"Exit Game\" stayed pressed off it";

   // A small window in the screen's corner, clear of the game's.
   X_WINDOW cover = cover_window(&session, 780, 580, 20, 20);
   ASSERT_NE(cover, 0u) << "the other window never became active";
   ASSERT_TRUE(wait_until(30000, 100, [&] {
      return close_from_taskbar(&session, true) == "behind";
   })) << "the game stayed in front of the other window";
   close_cover(&session, cover);
   ASSERT_TRUE(wait_until(30000, 100, [&] {
      return close_from_taskbar(&session, true) == "in front";
   })) << "the game never came back to the front";

   ASSERT_TRUE(move_pointer(&session, on_exit_x, on_exit_y));
   bool held = exit_game_pressed(true);
   screenshot(&session, "held-back-in-front");
   EXPECT_TRUE(held) << "back in front, the game did not see the button still down";
   ASSERT_TRUE(pointer_settled(&session, PARK_X, PARK_Y));
   ASSERT_TRUE(left_button(&session, false));

   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 60000)) << "Esc did not end the game";
}

// Started in a folder named with a spade, which no ANSI code page has.
TEST_F(Windows, MissingDataDatShowsTheBoxNamesTheFolderInUtf8AndEndsWithStatus1) {
   char scratch[] = "/tmp/tolvane-wine-XXXXXX";
   ASSERT_NE(mkdtemp(scratch), nullptr);
   const std::string folder = std::string(scratch) + "/\xE2\x99\xA0 spades";
   ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
   GAME_OPTIONS options = windows_options(DATA_MISSING);
   options.folder = folder;

   X11_SESSION session;
   std::string boxes;
   ASSERT_TRUE(session_start(&session) && game_start(&session, options));
   wait_until(30000, 250, [&] {
      boxes = message_boxes(&session);
      return !boxes.empty() || !game_running(&session);
   });
   ASSERT_FALSE(boxes.empty()) << "no message box; the game "
                               << describe_status(session.game_status);
   EXPECT_EQ(boxes, "Tolvane|Error Loading data.dat\n");
   size_t bar = boxes.find('|');
   ASSERT_NE(bar, std::string::npos) << boxes;

   X_WINDOW box = find_window(&session, boxes.substr(0, bar).c_str(), 30000);
   ASSERT_NE(box, 0u) << "no X window for the message box \"" << boxes.substr(0, bar) << "\"";
   session.game_window = box;
   screenshot(&session, "message");
   // The box is the one window named so: the game opened none.
   EXPECT_EQ(find_windows(&session, "Tolvane"), std::vector<X_WINDOW>{box})
       << "a game window is open";
   EXPECT_TRUE(game_running(&session)) << "the game did not wait for the message box";

   ASSERT_TRUE(close_message_box(&session, box)) << "closing the message box did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 1));

   // Wine shows the Unix folder on drive Z:.
   std::string windows_folder = "Z:" + folder;
   std::replace(windows_folder.begin(), windows_folder.end(), '/', '\\');
   std::string line = read_text_file(folder + "/stderr.txt");
   line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
   EXPECT_EQ(line, "tolvane: data.dat: No such file or directory (in " + windows_folder + ")\n");

   game_stop(&session);
   std::string remove_all = "rm -rf '" + std::string(scratch) + "'";
   EXPECT_EQ(system(remove_all.c_str()), 0);
}

} // namespace

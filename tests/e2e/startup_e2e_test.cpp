// startup_e2e_test.cpp: the real program starting in a real window, and refusing an archive it
// cannot load.
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "x11_session.h"
#include "settings.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

TEST(Startup, WindowTolvaneAt640x480ShowsTheTitleAndEscEndsWithStatus0) {
   DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   ASSERT_TRUE(game_start(&session, GAME_OPTIONS{}));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   EXPECT_EQ(window_width(&session, session.game_window), 640);
   EXPECT_EQ(window_height(&session, session.game_window), 480);

   // The title picture at the panel's corner, and the status line of a new game.
   ASSERT_TRUE(move_pointer(&session, 630, 470));
   BITMAP *expected = create_bitmap_ex(8, 640, 480);
   clear_bitmap(expected);
   BITMAP *art = catalogue_bitmap(datafile, DAT_TITLE_ART);
   draw_sprite(expected, art, 230, 121);
   WINDOW_PICTURE picture;
   int art_mismatches = -1, status_mismatches = -1;
   for (int tries = 0; tries < 600; tries++) {
      ASSERT_TRUE(window_picture(&session, session.game_window, &picture));
      art_mismatches =
          picture_mismatches(picture, expected, 230, 121, 230 + art->w - 1, 121 + art->h - 1, true);
      status_mismatches = status_line_mismatches(picture, datafile, 0, 0, 1);
      if (art_mismatches == 0 && status_mismatches == 0)
         break;
      sleep_ms(50);
   }
   destroy_bitmap(expected);
   screenshot(&session, "title");
   EXPECT_EQ(art_mismatches, 0);
   EXPECT_EQ(status_mismatches, 0);
   // Entry 0 of the palette is the background around the table.
   EXPECT_TRUE(window_colour_at(picture, 10, 200, palette_colour(0)));

   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "Esc did not end the game";
   EXPECT_TRUE(WIFEXITED(session.game_status) && WEXITSTATUS(session.game_status) == 0)
       << describe_status(session.game_status);
}

struct BAD_ARCHIVE_CASE {
   const char *name;
   int data;
};

// Shown in the test list by its name.
void PrintTo(const BAD_ARCHIVE_CASE &c, std::ostream *out) {
   *out << c.name;
}

class BadArchive : public ::testing::TestWithParam<BAD_ARCHIVE_CASE> {};

// The message goes to a stand-in xmessage that records its arguments and waits
// until the test lets it go: meanwhile no game window may be open.
TEST_P(BadArchive, ShowsErrorLoadingDataDatAndEndsWithStatus1) {
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   options.data = GetParam().data;
   options.stand_in_xmessage = true;
   ASSERT_TRUE(game_start(&session, options));

   if (GetParam().data == DATA_OTHER_PASSWORD) {
      // The fixture itself: a sound archive, only under another password.
      ASSERT_NE(headless_start(), nullptr);
      packfile_password(E2E_OTHER_PASSWORD);
      DATAFILE *other = load_datafile((session.folder + "/data.dat").c_str());
      packfile_password(TOLVANE_PASSWORD);
      ASSERT_NE(other, nullptr);
      unload_datafile(other);
   }

   std::string args_path = session.folder + "/xmessage-args";
   struct stat info;
   for (int tries = 0; tries < 1200 && stat(args_path.c_str(), &info) != 0; tries++) {
      if (!game_running(&session))
         break;
      sleep_ms(25);
   }
   std::string args = read_text_file(args_path);
   ASSERT_FALSE(args.empty()) << "no message shown; the game "
                              << describe_status(session.game_status);
   // The library adds a line break after the text; the text is one argument.
   EXPECT_NE(args.find("[Error Loading data.dat\n]"), std::string::npos) << args;
   EXPECT_EQ(find_window(&session, "Tolvane", 0), 0u) << "a game window is open";

   FILE *go = fopen((session.folder + "/xmessage-go").c_str(), "w");
   ASSERT_NE(go, nullptr);
   fclose(go);
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "the game did not end after the message";
   EXPECT_TRUE(WIFEXITED(session.game_status)) << describe_status(session.game_status);
   EXPECT_EQ(WEXITSTATUS(session.game_status), 1) << describe_status(session.game_status);
}

INSTANTIATE_TEST_SUITE_P(Archives, BadArchive,
                         ::testing::Values(BAD_ARCHIVE_CASE{"Missing", DATA_MISSING},
                                           BAD_ARCHIVE_CASE{"Empty", DATA_EMPTY},
                                           BAD_ARCHIVE_CASE{"Truncated", DATA_TRUNCATED},
                                           BAD_ARCHIVE_CASE{"OtherPassword", DATA_OTHER_PASSWORD}),
                         [](const ::testing::TestParamInfo<BAD_ARCHIVE_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

// With the real xmessage: its window appears, closing it ends the game with status 1.
TEST(Startup, RealMessageWindowClosedEndsTheGameWithStatus1) {
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   options.data = DATA_MISSING;
   ASSERT_TRUE(game_start(&session, options));
   X_WINDOW message = find_window(&session, "xmessage", 20000);
   ASSERT_NE(message, 0u) << "no message window; the game " << describe_status(session.game_status);
   session.game_window = message;
   screenshot(&session, "message");
   EXPECT_EQ(find_window(&session, "Tolvane", 0), 0u);
   EXPECT_TRUE(game_running(&session)) << "the game did not wait for the message to be closed";

   send_close_request(&session, message);
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "closing the message did not end the game";
   EXPECT_TRUE(WIFEXITED(session.game_status) && WEXITSTATUS(session.game_status) == 1)
       << describe_status(session.game_status);
}

} // namespace

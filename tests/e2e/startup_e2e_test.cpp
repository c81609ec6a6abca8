// startup_e2e_test.cpp: the real program starting in a real window, and refusing an archive it
// cannot load.
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "places.h"
#include "support/test_archive.h"
#include "x11_session.h"
#include "settings.h"
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sstream>
#include <sys/stat.h>

namespace {

TEST(Startup, WindowTolvaneAt640x480ShowsTheTitleAndEscEndsWithStatus0) {
   const DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   ASSERT_TRUE(game_start(&session, GAME_OPTIONS{}));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   EXPECT_EQ(window_width(&session, session.game_window), 640);
   EXPECT_EQ(window_height(&session, session.game_window), 480);

   // The title picture at the panel's corner, and the status line of a new game.
   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   WINDOW_PICTURE picture;
   int title_mismatches = -1, status_mismatches = -1;
   wait_for_picture(
       &session, session.game_window, 30000,
       [&](const WINDOW_PICTURE &p) {
          title_mismatches = title_art_mismatches(p, datafile);
          status_mismatches = status_line_mismatches(p, datafile, 0, 0, 1);
          return title_mismatches + status_mismatches;
       },
       &picture);
   screenshot(&session, "title");
   EXPECT_EQ(title_mismatches, 0);
   EXPECT_EQ(status_mismatches, 0);
   // Entry 0 of the palette is the background around the table.
   EXPECT_TRUE(window_colour_at(picture, 10, 200, palette_colour(0)));

   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "Esc did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));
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

   std::string args;
   wait_message(&session, 30000, &args);
   ASSERT_FALSE(args.empty()) << "no message shown; the game "
                              << describe_status(session.game_status);
   // The library adds a line break after the text; the text is one argument.
   EXPECT_NE(args.find("[Error Loading data.dat\n]"), std::string::npos) << args;
   EXPECT_EQ(find_window(&session, "Tolvane", 0), 0u) << "a game window is open";

   ASSERT_TRUE(release_message(&session));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "the game did not end after the message";
   EXPECT_TRUE(exited_with(session.game_status, 1));
}

INSTANTIATE_TEST_SUITE_P(Archives, BadArchive,
                         ::testing::Values(BAD_ARCHIVE_CASE{"Missing", DATA_MISSING},
                                           BAD_ARCHIVE_CASE{"Empty", DATA_EMPTY},
                                           BAD_ARCHIVE_CASE{"Truncated", DATA_TRUNCATED},
                                           BAD_ARCHIVE_CASE{"OtherPassword", DATA_OTHER_PASSWORD}),
                         [](const ::testing::TestParamInfo<BAD_ARCHIVE_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

// The 6 bytes of a damaged ~/.allegrorc on which the library's configuration
// reader spins for ever.
const char DAMAGED_CONFIG[] = "\xfd\xa2\x99\x80\x84\xb5";

// A copy of the game with a damaged allegro.cfg beside it, and a home folder
// with damaged ~/allegro.cfg and ~/.allegrorc, run under strace: it comes up
// as usual, and no configuration file is so much as looked at.
TEST(Startup, ReadsNoConfigurationFileAndStartsAsUsualBesideDamagedOnes) {
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   char folder_name[] = "/tmp/tolvane-config-XXXXXX";
   ASSERT_NE(mkdtemp(folder_name), nullptr);
   std::string folder = folder_name, home = folder + "/home", trace = folder + "/trace.txt";
   const std::string damaged(DAMAGED_CONFIG, sizeof DAMAGED_CONFIG - 1);
   ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
   ASSERT_TRUE(write_file(folder + "/data.dat", read_text_file(TOLVANE_DATA_DAT)));
   ASSERT_TRUE(write_file(folder + "/tolvane", read_text_file(TOLVANE_BINARY)));
   ASSERT_EQ(chmod((folder + "/tolvane").c_str(), 0755), 0);
   for (const std::string &config :
        {folder + "/allegro.cfg", home + "/allegro.cfg", home + "/.allegrorc"})
      ASSERT_TRUE(write_file(config, damaged)) << config;

   GAME_OPTIONS options;
   options.folder = folder;
   options.binary = folder + "/tolvane";
   options.home = home;
   options.wrapper = {E2E_STRACE, "-f", "-qq", "-o", trace, "-e", "trace=%file"};
   ASSERT_TRUE(game_start(&session, options));
   EXPECT_TRUE(wait_game_window(&session, 30000)) << "no window titled \"Tolvane\"";
   ASSERT_TRUE(move_pointer(&session, 600, 20));
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "Esc did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));

   std::string calls = read_text_file(trace);
   EXPECT_NE(calls.find("\"data.dat\""), std::string::npos) << "the trace is incomplete:\n"
                                                            << calls.substr(0, 2000);
   std::string named;
   std::istringstream lines(calls);
   for (std::string line; std::getline(lines, line);)
      if (line.find("allegro.cfg") != std::string::npos ||
          line.find("allegrorc") != std::string::npos)
         named += line + "\n";
   EXPECT_EQ(named, "") << "configuration files the game looked at";
   game_stop(&session);
   std::string remove_all = "rm -rf '" + folder + "'";
   EXPECT_EQ(system(remove_all.c_str()), 0);
}

struct FAILURE_LINE_CASE {
   const char *name;
   int data;
   const char *message; // what the game shows (on standard output, without a display)
   const char *line;    // its line on standard error; FOLDER is the game's folder, * any text
};

void PrintTo(const FAILURE_LINE_CASE &c, std::ostream *out) {
   *out << c.name;
}

// Whether text is the pattern, where * stands for any run of characters.
bool matches(const char *text, const char *pattern) {
   if (*pattern == '*')
      return matches(text, pattern + 1) || (*text && matches(text + 1, pattern));
   if (*pattern == 0)
      return *text == 0;
   return *text == *pattern && matches(text + 1, pattern + 1);
}

class FailureLine : public ::testing::TestWithParam<FAILURE_LINE_CASE> {};

// Beside the unchanged message, one line on standard error says why. Run
// without a display: a missing display is the case of the graphics mode.
TEST_P(FailureLine, SaysWhyOnStandardError) {
   const FAILURE_LINE_CASE &c = GetParam();
   X11_SESSION session;
   GAME_OPTIONS options;
   options.data = c.data;
   options.no_display = true;
   ASSERT_TRUE(game_start(&session, options));
   ASSERT_TRUE(game_wait_exit(&session, 20000)) << "the game did not end";
   EXPECT_TRUE(exited_with(session.game_status, 1));
   EXPECT_EQ(read_text_file(session.folder + "/stdout.txt"), std::string(c.message) + "\n");

   char real[PATH_MAX];
   ASSERT_NE(realpath(session.folder.c_str(), real), nullptr);
   std::string pattern = c.line;
   size_t at = pattern.find("FOLDER");
   if (at != std::string::npos)
      pattern.replace(at, 6, real);
   std::string err = read_text_file(session.folder + "/stderr.txt");
   EXPECT_TRUE(matches(err.c_str(), (pattern + "\n").c_str())) << "expected:\n"
                                                               << pattern << "\ngot:\n"
                                                               << err;
}

const char LOADING[] = "Error Loading data.dat";

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureLine,
    ::testing::Values(
        FAILURE_LINE_CASE{"Missing", DATA_MISSING, LOADING,
                          "tolvane: data.dat: No such file or directory (in FOLDER)"},
        FAILURE_LINE_CASE{"Directory", DATA_DIRECTORY, LOADING,
                          "tolvane: data.dat: not a regular file (in FOLDER)"},
        FAILURE_LINE_CASE{"Unreadable", DATA_UNREADABLE, LOADING,
                          "tolvane: data.dat: Permission denied (in FOLDER)"},
        FAILURE_LINE_CASE{"Empty", DATA_EMPTY, LOADING,
                          "tolvane: data.dat: empty file (in FOLDER)"},
        FAILURE_LINE_CASE{"Truncated", DATA_TRUNCATED, LOADING,
                          "tolvane: data.dat: damaged or wrong password: object * is cut "
                          "short (in FOLDER)"},
        FAILURE_LINE_CASE{"FontAsBitmap", DATA_FONT_AS_BITMAP, LOADING,
                          "tolvane: data.dat: damaged or wrong password: object 55 is not a "
                          "font (in FOLDER)"},
        FAILURE_LINE_CASE{"OtherPassword", DATA_OTHER_PASSWORD, LOADING,
                          "tolvane: data.dat: damaged or wrong password: no archive header for "
                          "this password (in FOLDER)"},
        FAILURE_LINE_CASE{"NoDisplay", DATA_REAL, "Error initializing graphic mode.",
                          "tolvane: no 640 x 480 window: *; no X display: DISPLAY is not set"}),
    [](const ::testing::TestParamInfo<FAILURE_LINE_CASE> &i) { return std::string(i.param.name); });

// Without a display the message goes to standard output; a pipe there that
// nobody reads any more must not end the game by SIGPIPE.
TEST(Startup, MessageIntoAClosedPipeStillEndsWithStatus1) {
   for (int data : {DATA_MISSING, DATA_REAL}) {
      X11_SESSION session;
      GAME_OPTIONS options;
      options.data = data;
      options.no_display = true;
      options.stdout_closed_pipe = true;
      ASSERT_TRUE(game_start(&session, options));
      ASSERT_TRUE(game_wait_exit(&session, 20000)) << "the game did not end";
      EXPECT_TRUE(exited_with(session.game_status, 1))
          << (data == DATA_MISSING ? "no data.dat: " : "no display: ");
      EXPECT_EQ(read_text_file(session.folder + "/stderr.txt").compare(0, 9, "tolvane: "), 0);
   }
}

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
   EXPECT_TRUE(exited_with(session.game_status, 1));
}

} // namespace

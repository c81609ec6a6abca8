// wine_start_fault_test.cpp: the Windows program under Wine started many times in a row, each
// once: every start shows its window. With data.dat swapped during start-up it comes up or
// refuses the archive, and never crashes.
#include "fault_runs.h"
#include "headless/headless.h"
#include "places.h"
#include "screen_expect.h"
#include "support/test_archive.h"
#include "wine_session.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <map>
#include <string>

namespace {

double seconds_since(long start_ms) {
   return (double)(now_ms() - start_ms) / 1000;
}

// The ways out a start ends with, by turns. Without a window manager the
// game under Wine misses Alt+F4 now and then (wine_e2e_test.cpp): the close
// request takes its turn there.
bool quit(X11_SESSION *session, int way, bool window_manager) {
   switch (way % 4) {
   case 0:
      return press_key(session, "Escape");
   case 1:
      return click_at(session, EXIT_GAME_X, EXIT_GAME_Y);
   case 3:
      if (window_manager)
         return press_key(session, "alt+F4");
      break;
   default:
      break;
   }
   send_close_request(session, session->game_window);
   return true;
}

// Each start in a fresh server and display, as a player's first start is,
// under openbox where there is one, and ended by Esc, "Exit Game", the close
// request and Alt+F4 by turns: under a window manager the window is made
// inactive while the game ends, which once left the library's exit waiting
// for its own window thread.
TEST(WineStarts, EveryStartShowsItsWindowAndQuitsWithStatus0) {
   DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   const bool window_manager = *WINE_WINDOW_MANAGER != 0;
   const int runs = fault_runs();
   int missing = 0, hung = 0, failed = 0;
   double shown_seconds = 0, quit_seconds = 0;
   std::string failures;
   for (int run = 0; run < runs; run++) {
      stop_wine();
      X11_SESSION session;
      ASSERT_TRUE(session_start(&session));
      ASSERT_TRUE(!window_manager || start_window_manager(&session)) << "openbox did not start";
      long start = now_ms();
      ASSERT_TRUE(game_start(&session, windows_options(DATA_REAL)));
      std::string where = "\n  start " + std::to_string(run) + ": ";
      if (!wait_game_window(&session, 30000)) {
         missing++;
         failures +=
             where + (game_running(&session) ? "still running (" + game_threads(&session) + ")"
                                             : "ended, " + describe_status(session.game_status));
      } else {
         shown_seconds += seconds_since(start);
         if (!wait_input_ready(&session, datafile, PARK_X, PARK_Y, 30000)) {
            failed++;
            failures += where + "the game never saw the mouse";
         } else {
            long asked = now_ms();
            bool sent = quit(&session, run, window_manager);
            if (!sent || !game_wait_exit(&session, 20000)) {
               hung++;
               failures += where + "way " + std::to_string(run % 4) + " did not end it (" +
                           game_threads(&session) + ")";
            } else {
               quit_seconds += seconds_since(asked);
               if (!exited_with(session.game_status, 0)) {
                  failed++;
                  failures += where + describe_status(session.game_status);
               }
            }
         }
      }
      session_stop(&session);
   }
   stop_wine();
   int quits = runs - missing - hung;
   printf("WineStarts: %d runs%s, %d without a window, %.2f s from start to window; %d quits "
          "hung, %d failed, %.2f s from quit to end%s\n",
          runs, window_manager ? " under openbox" : "", missing,
          runs > missing ? shown_seconds / (runs - missing) : 0.0, hung, failed,
          quits > 0 ? quit_seconds / quits : 0.0, failures.c_str());
   EXPECT_EQ(missing + hung + failed, 0) << failures;
}

// The game's own window: the message box is captioned "Tolvane" too, but
// only the game's window is 640 x 480.
bool game_window_shows(X11_SESSION *session) {
   for (X_WINDOW window : find_windows(session, "Tolvane"))
      if (window_width(session, window) == 640 && window_height(session, window) == 480)
         return true;
   return false;
}

// One start while replace_file.exe swaps the built archive and its first half
// as data.dat: "up" when the window came, "refused" for the message box
// "Error Loading data.dat" and status 1 once it is closed, else a failure
// that starts with "FAILED". The swapper's own count follows after a tab.
std::string one_swapped_start(const std::string &folder) {
   stop_wine();
   unlink((folder + "/stop").c_str());
   X11_SESSION session;
   if (!session_start(&session))
      return "FAILED: no display";
   SWAPPER swapper;
   if (!start_replace_file(&session, folder, &swapper))
      return "FAILED to start the swapper";
   GAME_OPTIONS options = windows_options(DATA_REAL);
   options.folder = folder;
   if (!game_start(&session, options)) {
      stop_replace_file(&swapper, folder);
      return "FAILED to start";
   }

   std::string outcome;
   // The window, the game's end, or (looked for each second: a helper
   // program reads them) the message box, for at most a minute.
   int looks = 0;
   wait_until(60000, 100, [&] {
      if (game_window_shows(&session)) {
         outcome = "up";
      } else if (!game_running(&session)) {
         outcome =
             "FAILED: ended without a window or a message, " + describe_status(session.game_status);
      } else if (looks++ % 10 == 0) {
         std::string boxes = message_boxes(&session);
         size_t bar = boxes.find('|');
         if (bar != std::string::npos)
            outcome = boxes.substr(bar) == "|Error Loading data.dat\n"
                          ? "box"
                          : "FAILED: the message " + boxes.substr(bar + 1);
         if (bar != std::string::npos && outcome == "box") {
            X_WINDOW box = find_window(&session, boxes.substr(0, bar).c_str(), 30000);
            bool ended = box && close_message_box(&session, box);
            int status = session.game_status;
            outcome = ended && exited_with(status, 1)
                          ? "refused"
                          : "FAILED: after the message box, " +
                                (ended ? describe_status(status) : std::string("still running"));
         }
      }
      return !outcome.empty();
   });
   if (outcome.empty())
      outcome = "FAILED: neither a window nor a message (" + game_threads(&session) + ")";
   std::string counts = stop_replace_file(&swapper, folder);
   session_stop(&session);
   return outcome + "\t" + counts;
}

TEST(WineArchiveRace, DataDatSwappedDuringStartUpComesUpOrRefusesAndNeverCrashes) {
   char folder_name[] = "/tmp/tolvane-wine-race-XXXXXX";
   ASSERT_NE(mkdtemp(folder_name), nullptr);
   std::string folder = folder_name;
   std::string real = read_text_file(TOLVANE_DATA_DAT);
   ASSERT_GT(real.size(), 2u);
   for (const auto &file : {std::make_pair("real.dat", real),
                            std::make_pair("cut.dat", real.substr(0, real.size() / 2)),
                            std::make_pair("data.dat", real)})
      ASSERT_TRUE(write_file(folder + "/" + file.first, file.second)) << file.first;

   const int runs = fault_runs();
   std::map<std::string, int> outcomes;
   std::string failures;
   long held = 0;
   for (int run = 0; run < runs; run++) {
      std::string result = one_swapped_start(folder);
      std::string outcome = result.substr(0, result.find('\t'));
      long replaced = 0, refused = 0;
      size_t tab = result.find('\t');
      std::string replaced_word, refused_word;
      std::istringstream counts(tab != std::string::npos ? result.substr(tab + 1) : "");
      if (counts >> replaced_word >> replaced >> refused_word >> refused &&
          replaced_word == "replaced" && refused_word == "refused")
         held += refused > 0;
      if (outcome.compare(0, 6, "FAILED") == 0) {
         failures += "\n  run " + std::to_string(run) + ": " + result;
         outcome = "FAILED";
      }
      outcomes[outcome]++;
   }
   stop_wine();
   std::string summary = "WineArchiveRace: " + std::to_string(runs) + " runs:";
   for (const auto &outcome : outcomes)
      summary += " " + outcome.first + " x" + std::to_string(outcome.second) + ";";
   printf("%s the game held data.dat against the swapper in %ld%s\n", summary.c_str(), held,
          failures.c_str());
   EXPECT_EQ(outcomes["FAILED"], 0) << failures;
   std::string command = "rm -rf '" + folder + "'";
   EXPECT_EQ(system(command.c_str()), 0);
}

} // namespace

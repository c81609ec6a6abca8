// burst_fault_test.cpp: floods of pointer motion with clicks among them, sent
// faster than the game reads them, or piled up while it is stopped, left
// clicks alone or mixed with right and middle ones: every left click draws
// one card, and Esc after a flood ends the game at once.
#include "fault_runs.h"
#include "played_game.h"
#include <signal.h>
#include <string.h>
#include <algorithm>
#include <vector>

namespace {

struct BURST_CASE {
   const char *name;
   int motions;        // in all, spread before, between and after the clicks
   const char *clicks; // on the stock, one letter each: L, M, R for the left,
                       // middle or right button
   int pace_us;        // between motions; 0 sends everything at once
   int gap_us;         // between clicks, without motion; 0 for none
   bool stopped;       // the game is stopped (SIGSTOP) while the burst comes
};

const BURST_CASE BURSTS[] = {
    {"1,000 motions and 5 clicks at once", 1000, "LLLLL", 0, 0, false},
    {"60,000 motions and 5 clicks at once", 60000, "LLLLL", 0, 0, false},
    {"1.5 s of 1 kHz motion and 3 clicks while the game is stopped", 1500, "LLL", 1000, 0, true},
    {"a steady 8 kHz stream of motion with 9 clicks", 8000, "LLLLLLLLL", 125, 0, false},
    {"5 times a left and a right click at once", 100, "LRLRLRLRLR", 0, 0, false},
    {"5 times a left and a middle click at once", 100, "LMLMLMLMLM", 0, 0, false},
    {"left, right and middle clicks in 60,000 motions", 60000, "LRLMLRLM", 0, 0, false},
    {"left, right clicks 200 ms apart while the game is stopped", 0, "LRLRLR", 0, 200000, true},
    {"left, middle clicks 200 ms apart while the game is stopped", 0, "LMLMLM", 0, 200000, true},
};

// The clicks the stock takes before it is empty.
enum { STOCK_DRAWS = 23 };

// The motions and clicks of a burst as xtest_burst's commands: the clicks
// spread evenly through the motion, all of it near the stock.
// The left clicks of a burst: what draws cards.
int left_clicks(const BURST_CASE &c) {
   return (int)std::count(c.clicks, c.clicks + strlen(c.clicks), 'L');
}

// The motions and clicks of a burst as xtest_burst's commands: the clicks
// spread evenly through the motion, all of it near the stock.
std::vector<std::string> burst_commands(const BURST_CASE &c) {
   std::vector<std::string> args{"pace", std::to_string(c.pace_us)};
   int clicks = (int)strlen(c.clicks), runs = clicks + 1;
   std::string x = std::to_string(STOCK_CLICK_X), y = std::to_string(STOCK_CLICK_Y);
   for (int i = 0; i < runs; i++) {
      int n = c.motions / runs + (i < c.motions % runs ? 1 : 0);
      if (n > 0)
         args.insert(args.end(), {"moves", std::to_string(n), x, y});
      if (i > 0 && i < clicks && c.gap_us)
         args.insert(args.end(), {"wait", std::to_string(c.gap_us)});
      if (i < clicks) {
         char b = c.clicks[i];
         args.insert(args.end(), {"button", b == 'L' ? "1" : b == 'M' ? "2" : "3", x, y});
      }
   }
   return args;
}

// Runs xtest_burst on the session's display, bounded as every tool is; true
// when it sent everything. The longest burst takes a few seconds.
bool send_burst(const X11_SESSION *session, const std::vector<std::string> &commands) {
   std::vector<std::string> args{E2E_XTEST_BURST, ":" + std::to_string(session->display_number)};
   args.insert(args.end(), commands.begin(), commands.end());
   return run_tool(session, args);
}

// Whether the process is stopped, as /proc says.
bool stopped(pid_t pid) {
   std::string stat = read_text_file("/proc/" + std::to_string(pid) + "/stat");
   size_t end = stat.rfind(')');
   return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'T';
}

class Bursts : public PLAYED_GAME {
 protected:
   long fixed_time = 0;

   // How many cards the window shows drawn since the record before: the
   // table after each count of draws up to twice those clicked, compared.
   std::string cards_drawn(const GAME_STATE &before, int clicked) {
      WINDOW_PICTURE picture;
      if (!window_picture(&session, session.game_window, &picture))
         return "no picture";
      int most = std::min(2 * clicked, before.stock_end - (51 - STOCK_DRAWS));
      for (int draws = 0; draws <= most; draws++) {
         GAME_STATE drawn = before;
         for (int i = 0; i < draws; i++)
            sim_click(&drawn, STOCK_CLICK_X, STOCK_CLICK_Y);
         sim_settle(&drawn);
         draw_expected_table(expected, datafile, drawn.cards);
         if (table_inside_mismatches(picture, expected) == 0)
            return std::to_string(draws) + " cards drawn for " + std::to_string(clicked) +
                   " left clicks";
      }
      return "a table of no count of draws";
   }

   // A new game on the play screen, in the display the first one opened.
   void new_game() {
      sim_finish(&sim);
      tally = TALLY();
      start(++fixed_time);
      if (HasFatalFailure())
         return;
      both_click(PLAY_NOW_X, PLAY_NOW_Y);
      ASSERT_EQ(sim.screen, SCREEN_PLAY);
   }
};

TEST_F(Bursts, EveryClickInAFloodDrawsOneCard) {
   int runs = fault_runs();
   int case_count = (int)(sizeof BURSTS / sizeof BURSTS[0]);
   bool failed_before = false;
   for (int run = 0; run < runs && !HasFatalFailure(); run++) {
      const BURST_CASE &c = BURSTS[run % case_count];
      SCOPED_TRACE(std::string("run ") + std::to_string(run) + ": " + c.name);
      if (session.game_pid <= 0 || tally.stock_end - (51 - STOCK_DRAWS) < left_clicks(c) ||
          failed_before)
         new_game();
      int parts =
          ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      if (HasFatalFailure())
         return;
      if (c.stopped) {
         ASSERT_EQ(kill(session.game_pid, SIGSTOP), 0);
         ASSERT_TRUE(wait_until(10000, 5, [&] { return stopped(session.game_pid); }));
      }
      bool sent = send_burst(&session, burst_commands(c));
      if (c.stopped) {
         ASSERT_EQ(kill(session.game_pid, SIGCONT), 0);
      }
      ASSERT_TRUE(sent) << "xtest_burst failed or did not end (why: above)";
      // Stock draws make no score labels: the record copies whole.
      ASSERT_EQ(sim.labels.head, nullptr);
      GAME_STATE before = sim;
      for (int i = 0; i < left_clicks(c); i++) {
         sim_click(&sim, STOCK_CLICK_X, STOCK_CLICK_Y);
         tally.stock_draw();
      }
      expect_screen("burst", {{"table", table()}, {"status", status(0)}});
      expect_tally();
      printf("run %d, %s: %s\n", run, c.name, cards_drawn(before, left_clicks(c)).c_str());
      fflush(stdout);
      // A game the headless one no longer follows: the next run starts afresh.
      failed_before =
          ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() >
          parts;
   }
}

// Measured from the Esc reaching the server to the end of the game's
// process, which includes its shutdown; on a loaded machine that alone took
// up to half a second, so the bound is generous beside the frame or two in
// which Esc acts, and still far below the seconds a backlog of motion took
// (3.4 s after 20,000 motions).
TEST_F(Bursts, EscAfterAFloodEndsTheGameAtOnce) {
   const int bound_ms = 1000;
   int runs = fault_runs() / 4 > 0 ? fault_runs() / 4 : 1;
   std::vector<long> times;
   for (int run = 0; run < runs && !HasFatalFailure(); run++) {
      SCOPED_TRACE("run " + std::to_string(run));
      new_game();
      if (HasFatalFailure())
         return;
      ASSERT_TRUE(send_burst(&session, {"moves", "60000", std::to_string(STOCK_CLICK_X),
                                        std::to_string(STOCK_CLICK_Y), "sync", "key", "Escape"}));
      long sent = now_ms();
      ASSERT_TRUE(game_wait_exit(&session, 30000)) << game_threads(&session);
      long took = now_ms() - sent;
      times.push_back(took);
      EXPECT_TRUE(exited_with(session.game_status, 0));
      EXPECT_LT(took, bound_ms) << "from Esc to the game's end";
   }
   std::sort(times.begin(), times.end());
   if (!times.empty())
      printf("end after Esc: median %ld ms, slowest %ld ms of %zu\n", times[times.size() / 2],
             times.back(), times.size());
}

} // namespace

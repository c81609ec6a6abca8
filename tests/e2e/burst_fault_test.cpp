// burst_fault_test.cpp: floods of pointer motion with clicks among them, sent
// faster than the game reads them, or piled up while it is stopped: every
// click draws one card, and Esc after a flood ends the game at once.
#include "fault_runs.h"
#include "played_game.h"
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <algorithm>
#include <vector>

extern char **environ;

namespace {

struct BURST_CASE {
   const char *name;
   int motions;  // in all, spread before, between and after the clicks
   int clicks;   // on the stock
   int pace_us;  // between motions; 0 sends everything at once
   bool stopped; // the game is stopped (SIGSTOP) while the burst comes
};

const BURST_CASE BURSTS[] = {
    {"1,000 motions and 5 clicks at once", 1000, 5, 0, false},
    {"60,000 motions and 5 clicks at once", 60000, 5, 0, false},
    {"1.5 s of 1 kHz motion and 3 clicks while the game is stopped", 1500, 3, 1000, true},
    {"a steady 8 kHz stream of motion with 9 clicks", 8000, 9, 125, false},
};

// The clicks the stock takes before it is empty.
enum { STOCK_DRAWS = 23 };

long long monotonic_ms() {
   struct timespec t;
   clock_gettime(CLOCK_MONOTONIC, &t);
   return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// The motions and clicks of a burst as xtest_burst's commands: the clicks
// spread evenly through the motion, all of it near the stock.
std::vector<std::string> burst_commands(const BURST_CASE &c) {
   std::vector<std::string> args{"pace", std::to_string(c.pace_us)};
   int runs = c.clicks + 1;
   for (int i = 0; i < runs; i++) {
      int n = c.motions / runs + (i < c.motions % runs ? 1 : 0);
      for (const std::string &a : {std::string("moves"), std::to_string(n),
                                   std::to_string(STOCK_CLICK_X), std::to_string(STOCK_CLICK_Y)})
         args.push_back(a);
      if (i < c.clicks)
         for (const std::string &a :
              {std::string("click"), std::to_string(STOCK_CLICK_X), std::to_string(STOCK_CLICK_Y)})
            args.push_back(a);
   }
   return args;
}

// Runs xtest_burst on the session's display; true when it sent everything.
bool send_burst(X11_SESSION *session, const std::vector<std::string> &commands) {
   std::vector<std::string> args{E2E_XTEST_BURST, ":" + std::to_string(session->display_number)};
   args.insert(args.end(), commands.begin(), commands.end());
   std::vector<char *> argv;
   for (std::string &a : args)
      argv.push_back(&a[0]);
   argv.push_back(nullptr);
   pid_t pid;
   if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
      return false;
   int status;
   while (waitpid(pid, &status, 0) < 0) {
   }
   return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
   for (int run = 0; run < runs && !HasFatalFailure(); run++) {
      const BURST_CASE &c = BURSTS[run % case_count];
      SCOPED_TRACE(std::string("run ") + std::to_string(run) + ": " + c.name);
      if (session.game_pid <= 0 || tally.stock_end - (51 - STOCK_DRAWS) < c.clicks)
         new_game();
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
      ASSERT_TRUE(sent) << "xtest_burst failed";
      for (int i = 0; i < c.clicks; i++) {
         sim_click(&sim, STOCK_CLICK_X, STOCK_CLICK_Y);
         tally.stock_draw();
      }
      expect_screen("burst", {{"table", table()}, {"status", status(0)}});
      expect_tally();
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
   std::vector<long long> times;
   for (int run = 0; run < runs && !HasFatalFailure(); run++) {
      SCOPED_TRACE("run " + std::to_string(run));
      new_game();
      if (HasFatalFailure())
         return;
      ASSERT_TRUE(send_burst(&session, {"moves", "60000", std::to_string(STOCK_CLICK_X),
                                        std::to_string(STOCK_CLICK_Y), "sync", "key", "Escape"}));
      long long sent = monotonic_ms();
      ASSERT_TRUE(game_wait_exit(&session, 30000)) << game_threads(&session);
      long long took = monotonic_ms() - sent;
      times.push_back(took);
      EXPECT_TRUE(WIFEXITED(session.game_status) && WEXITSTATUS(session.game_status) == 0)
          << describe_status(session.game_status);
      EXPECT_LT(took, bound_ms) << "from Esc to the game's end";
   }
   std::sort(times.begin(), times.end());
   if (!times.empty())
      printf("end after Esc: median %lld ms, slowest %lld ms of %zu\n", times[times.size() / 2],
             times.back(), times.size());
}

} // namespace

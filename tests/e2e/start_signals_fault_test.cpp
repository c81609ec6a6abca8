// start_signals_fault_test.cpp: SIGTERM, SIGINT, SIGHUP and SIGQUIT, one or a
// run of them, at random moments in the first 100 ms after exec, while the
// library starts: the game ends as Esc ends it, or after its start-up
// message, and never by a crash.
#include "fault_runs.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct START_SIGNAL_CASE {
   const char *name;
   int number;
   int data;   // DATA_REAL: the game starts; DATA_MISSING: its message shows
   int status; // the exit status it must end with
};

void PrintTo(const START_SIGNAL_CASE &c, std::ostream *out) {
   *out << c.name;
}

// Sleeps until now_ns() (the monotonic clock) reaches due.
void sleep_until_ns(long long due) {
   struct timespec t = {(time_t)(due / 1000000000LL), (long)(due % 1000000000LL)};
   while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
   }
}

// Whether the process runs the program (its exec is done).
bool runs_program(pid_t pid, const std::string &program) {
   char target[PATH_MAX];
   std::string link = "/proc/" + std::to_string(pid) + "/exe";
   ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
   return n > 0 && std::string(target, (size_t)n) == program;
}

// Whether the game's own code has run: it holds the quit signals back, or
// has its handler on SIGHUP, which nothing else in the process catches.
bool game_code_ran(pid_t pid, int number) {
   unsigned long long bit = 1ULL << (number - 1), hup = 1ULL << (SIGHUP - 1);
   return (process_signal_mask(pid, "SigBlk") & bit) || (process_signal_mask(pid, "SigCgt") & hup);
}

bool crashed(int status) {
   if (!WIFSIGNALED(status))
      return false;
   int s = WTERMSIG(status);
   return WCOREDUMP(status) || s == SIGABRT || s == SIGSEGV || s == SIGBUS || s == SIGILL ||
          s == SIGFPE;
}

class StartSignals : public ::testing::TestWithParam<START_SIGNAL_CASE> {
 protected:
   X11_SESSION session;
};

TEST_P(StartSignals, EndTheGameCleanlyAtAnyMoment) {
   const START_SIGNAL_CASE &c = GetParam();
   ASSERT_TRUE(session_start(&session));
   char program[PATH_MAX];
   ASSERT_NE(realpath(TOLVANE_BINARY, program), nullptr);
   unsigned seed = fault_seed();
   printf("seed %u\n", seed);
   std::mt19937 random(seed);
   int runs = fault_runs(), cores = 0, clean = 0, before_code = 0, wrong = 0;
   for (int run = 0; run < runs && !HasFatalFailure(); run++) {
      GAME_OPTIONS options;
      options.data = c.data;
      ASSERT_TRUE(game_start(&session, options));
      pid_t pid = session.game_pid;
      ASSERT_TRUE(wait_until(10000, 0, [&] { return runs_program(pid, program); }))
          << "the game's exec never happened";
      long long exec_seen = now_ns();
      // One signal, or a run of up to 20, at moments from 0 to 100 ms.
      int count = std::uniform_int_distribution<int>(0, 1)(random)
                      ? 1
                      : std::uniform_int_distribution<int>(2, 20)(random);
      std::vector<long long> moments;
      moments.reserve(count);
      for (int i = 0; i < count; i++)
         moments.push_back(std::uniform_int_distribution<long long>(0, 100000000LL)(random));
      std::sort(moments.begin(), moments.end());
      bool ran = true;
      for (int i = 0; i < count; i++) {
         sleep_until_ns(exec_seen + moments[i]);
         if (i == 0)
            ran = game_code_ran(pid, c.number);
         kill(pid, c.number);
      }
      ASSERT_TRUE(game_wait_exit(&session, 60000))
          << "run " << run << ": the game did not end: " << game_threads(&session);
      int status = session.game_status;
      std::ostringstream what;
      what << "run " << run << ", " << count << " signals from " << moments[0] / 1000
           << " us after exec: " << describe_status(status)
           << "; standard error: " << read_text_file(session.folder + "/stderr.txt");
      if (crashed(status)) {
         cores++;
         ADD_FAILURE() << what.str();
      } else if (exited_with(status, c.status)) {
         clean++;
      } else if (killed_by(status, c.number) && !ran) {
         // Sent before the game's first instruction: the program loader
         // was still at work and the default action applied.
         before_code++;
      } else {
         wrong++;
         ADD_FAILURE() << what.str();
      }
      game_stop(&session);
   }
   printf("%d runs: %d ended with status %d, %d by the signal before the game's code ran, %d "
          "crashed, %d otherwise\n",
          runs, clean, c.status, before_code, cores, wrong);
}

const START_SIGNAL_CASE CASES[] = {
    {"SIGTERM while the game starts", SIGTERM, DATA_REAL, 0},
    {"SIGINT while the game starts", SIGINT, DATA_REAL, 0},
    {"SIGHUP while the game starts", SIGHUP, DATA_REAL, 0},
    {"SIGQUIT while the game starts", SIGQUIT, DATA_REAL, 0},
    {"SIGTERM while the game fails to start", SIGTERM, DATA_MISSING, 1},
    {"SIGINT while the game fails to start", SIGINT, DATA_MISSING, 1},
    {"SIGHUP while the game fails to start", SIGHUP, DATA_MISSING, 1},
    {"SIGQUIT while the game fails to start", SIGQUIT, DATA_MISSING, 1},
};

INSTANTIATE_TEST_SUITE_P(Signals, StartSignals, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<START_SIGNAL_CASE> &i) {
                            std::string name = sigabbrev_np(i.param.number);
                            return name + (i.param.data == DATA_REAL ? "_Starting" : "_Failing");
                         });

} // namespace

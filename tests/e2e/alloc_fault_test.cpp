// alloc_fault_test.cpp: one heap allocation of the real game fails, at a
// random call from its start to its end (tests/e2e/fail_alloc.c): whatever
// that call was, the game ends, with a status or by a signal, and never
// hangs; a crash inside the library is a crash, not a wait for ever.
#include "fault_runs.h"
#include "x11_session.h"
#include "places.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <map>
#include <random>
#include <string>

namespace {

struct ALLOC_RUN {
   bool ended = false;    // by a status or a signal
   int status = -1;       // its wait status
   long allocations = -1; // as the shim counted them, where it could say
   std::string err;       // its standard error
   std::string threads;   // what a game that did not end was doing
};

// The game with its nth allocation failing (0: none), through its title and
// an Esc when it comes up; the message, when it shows one, is let go at once.
ALLOC_RUN run_game(X11_SESSION *session, unsigned long nth) {
   ALLOC_RUN run;
   GAME_OPTIONS options;
   options.stand_in_xmessage = true;
   options.environment = {std::string("LD_PRELOAD=") + E2E_FAIL_ALLOC_LIB,
                          "TOLVANE_FAIL_ALLOC=" + std::to_string(nth)};
   if (!game_start(session, options))
      return run;
   release_message(session);
   X_WINDOW window = 0;
   wait_until(60000, 5, [&] {
      window = find_window(session, "Tolvane", 0);
      return window != 0 || !game_running(session);
   });
   if (window && game_running(session)) {
      session->game_window = window;
      // Esc once the game draws frames with the pointer over its window.
      if (move_pointer(session, PARK_X, PARK_Y) && pointer_settled(session, PARK_X, PARK_Y) &&
          game_running(session))
         press_key(session, "Escape");
   }
   std::string err_path = session->folder + "/stderr.txt";
   // Past the minute after which the game gives up on a display that stopped
   // answering (platform/unix/start_watch.h).
   if (!game_wait_ended(session, 120000)) {
      run.threads = game_threads(session);
      game_stop(session);
      return run;
   }
   run.err = read_text_file(err_path);
   size_t at = run.err.rfind("fail_alloc: ");
   if (at != std::string::npos)
      run.allocations = strtol(run.err.c_str() + at + strlen("fail_alloc: "), nullptr, 10);
   run.ended = game_wait_exit(session, 5000);
   run.status = session->game_status;
   game_stop(session);
   return run;
}

TEST(AllocFaults, OneFailedAllocationEndsTheGameAndNeverHangsIt) {
#if defined(__SANITIZE_ADDRESS__)
   GTEST_SKIP() << "the sanitizer's allocator serves the game; the shim would go around it";
#endif
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   // How many allocations a whole game makes, start, title and Esc.
   ALLOC_RUN whole = run_game(&session, 0);
   ASSERT_TRUE(whole.ended) << whole.threads;
   ASSERT_TRUE(exited_with(whole.status, 0));
   ASSERT_GT(whole.allocations, 0);
   unsigned seed = fault_seed();
   printf("seed %u, %ld allocations in a whole game\n", seed, whole.allocations);
   std::mt19937 random(seed);
   std::uniform_int_distribution<long> nth(1, whole.allocations);
   std::map<std::string, int> outcomes;
   int hung = 0;
   // Each run takes a fraction of a second: make faults asks for more.
   int runs = fault_runs_of("TOLVANE_ALLOC_FAULT_RUNS");
   for (int run = 0; run < runs; run++) {
      long n = nth(random);
      ALLOC_RUN r = run_game(&session, (unsigned long)n);
      if (!r.ended) {
         hung++;
         ADD_FAILURE() << "run " << run << ", allocation " << n
                       << " failing: the game did not end: " << r.threads;
         continue;
      }
      outcomes[describe_status(r.status)]++;
   }
   std::string summary;
   for (const auto &outcome : outcomes)
      summary += " " + outcome.first + " x" + std::to_string(outcome.second) + ";";
   printf("%d runs:%s did not end x%d\n", runs, summary.c_str(), hung);
   EXPECT_EQ(hung, 0);
}

// Some allocations inside XOpenDisplay are the buffer of a reply: xcb marks
// the connection broken and still waits for the reply it dropped. Taken in
// order from the first, the first allocation whose failure leaves the start
// waiting must end the game with status 1 and its line, never hang it.
TEST(AllocFaults, AFailureThatLeavesTheDisplaysStartWaitingEndsTheGame) {
#if defined(__SANITIZE_ADDRESS__)
   GTEST_SKIP() << "the sanitizer's allocator serves the game; the shim would go around it";
#endif
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   // Far more than a game makes before its display is open.
   const long LAST = 400;
   const char *line = "tolvane: no 640 x 480 window: the display did not answer";
   for (long n = 1; n <= LAST; n++) {
      ALLOC_RUN r = run_game(&session, (unsigned long)n);
      ASSERT_TRUE(r.ended) << "allocation " << n << " failing: the game did not end: " << r.threads;
      if (r.err.find(line) == std::string::npos)
         continue;
      printf("allocation %ld failing left the start waiting\n", n);
      EXPECT_TRUE(exited_with(r.status, 1));
      EXPECT_EQ(r.err.find("tolvane: "), r.err.find(line)) << r.err;
      return;
   }
   GTEST_SKIP() << "no failing allocation of the first " << LAST
                << " leaves this system's display start waiting";
}

} // namespace

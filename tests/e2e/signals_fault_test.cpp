// signals_fault_test.cpp: SIGTERM, SIGINT and SIGHUP at random moments end the real game as Esc
// does, and take its start-up message window with it.
#include "fault_runs.h"
#include "places.h"
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <map>
#include <random>
#include <string>

namespace {

// Where the game is when the signal comes.
enum { AT_TITLE, AT_PLAY, AT_GAME_OVER, AT_MESSAGE, MOMENT_COUNT };
const char *const MOMENT_NAMES[MOMENT_COUNT] = {"title", "play with cards flying", "game over",
                                                "start-up message"};

struct SIGNAL_CASE {
   const char *name;
   int number;
};

void PrintTo(const SIGNAL_CASE &c, std::ostream *out) {
   *out << c.name;
}

// Brings a fresh game to the moment; "" or what went wrong on the way.
std::string reach(X11_SESSION *session, DATAFILE *datafile, int moment) {
   GAME_OPTIONS options;
   if (moment == AT_MESSAGE)
      options.data = DATA_MISSING;
   if (!game_start(session, options))
      return "the game did not start";
   if (moment == AT_MESSAGE)
      return find_window(session, "xmessage", 20000) ? "" : "no message window";
   if (!wait_game_window(session, 20000))
      return "no game window";
   if (moment == AT_TITLE)
      return "";
   if (!wait_input_ready(session, datafile, PARK_X, PARK_Y, 20000))
      return "the game never saw the mouse";
   if (!taps_at(session, PLAY_NOW_X, PLAY_NOW_Y, 1))
      return "xdotool failed";
   if (wait_for_picture(session, session->game_window, 20000, [&](const WINDOW_PICTURE &p) {
          return caption_mismatches(p, datafile, PLAY_NOW_X, PLAY_NOW_Y, "Play Now") == 0;
       }) != 0)
      return "still on the title";
   if (moment == AT_PLAY) {
      // Two stock cards on their way to the waste (a flight takes 51 frames).
      return taps_at(session, STOCK_CLICK_X, STOCK_CLICK_Y, 2) ? "" : "xdotool failed";
   }
   // The whole stock, then the empty stock place.
   if (!taps_at(session, STOCK_CLICK_X, STOCK_CLICK_Y, 24))
      return "xdotool failed";
   if (wait_for_picture(session, session->game_window, 20000, [&](const WINDOW_PICTURE &p) {
          return caption_mismatches(p, datafile, PLAY_AGAIN_X, PLAY_AGAIN_Y, "Play Again");
       }) != 0)
      return "game over never showed";
   return "";
}

// The signal, then the end: "" when the game ended as it should.
std::string end_by_signal(X11_SESSION *session, int moment, int number, int *status) {
   kill(session->game_pid, number);
   if (!game_wait_ended(session, 5000))
      return "hung: still running 5 s after the signal (" + game_threads(session) + ")";
   // What the game started must be gone with it; the message window's
   // disappearance reaches the server a moment later.
   int others = game_group_others(session);
   bool message_left = moment == AT_MESSAGE && !wait_until(2000, 10, [&] {
                          return find_window(session, "xmessage", 0) == 0;
                       });
   if (!game_wait_exit(session, 5000))
      return "not reaped";
   *status = session->game_status;
   int expected = moment == AT_MESSAGE ? 1 : 0;
   std::string err = read_text_file(session->folder + "/stderr.txt");
   if (!exited_with(*status, expected))
      return describe_status(*status);
   if (err.find("Shutting down") != std::string::npos)
      return "the library's handler ran: " + err;
   if (others)
      return std::to_string(others) + " processes of the game left behind";
   if (message_left)
      return "the message window stayed";
   return "";
}

class SignalFaults : public ::testing::TestWithParam<SIGNAL_CASE> {};

// Each run starts a fresh game, brings it to one of the moments in turn, waits
// a random while and sends the signal: the game must end with its usual
// status (0, or 1 when it was showing the start-up message), no core, and
// leave nothing behind.
TEST_P(SignalFaults, EndTheGameAsEscDoesAtRandomMoments) {
   DATAFILE *datafile = headless_start();
   ASSERT_NE(datafile, nullptr);
   X11_SESSION session;
   ASSERT_TRUE(session_start(&session));
   unsigned seed = fault_seed();
   std::mt19937 rng(seed);
   // Up to about one card flight (0.85 s) after the moment is reached.
   std::uniform_int_distribution<int> delay_ms(0, 800);
   // In make test two at each moment.
   const int runs = fault_runs(2 * MOMENT_COUNT);
   int runs_at[MOMENT_COUNT] = {};
   std::map<std::string, int> outcomes;
   std::string failures;
   int failed = 0, setup_failed = 0;
   for (int run = 0; run < runs; run++) {
      int moment = run % MOMENT_COUNT;
      int delay = delay_ms(rng);
      std::string problem = reach(&session, datafile, moment);
      if (!problem.empty()) {
         setup_failed++;
         failures +=
             "\n  run " + std::to_string(run) + " (" + MOMENT_NAMES[moment] + "): " + problem;
         game_stop(&session);
         continue;
      }
      runs_at[moment]++;
      sleep_ms(delay);
      int status = -1;
      problem = end_by_signal(&session, moment, GetParam().number, &status);
      outcomes[describe_status(status)]++;
      if (!problem.empty()) {
         failed++;
         failures += "\n  run " + std::to_string(run) + " (" + MOMENT_NAMES[moment] + ", " +
                     std::to_string(delay) + " ms): " + problem;
      }
      game_stop(&session);
   }
   std::string summary = std::string(GetParam().name) + ": " + std::to_string(runs) + " runs (";
   for (int m = 0; m < MOMENT_COUNT; m++)
      summary += std::string(m ? ", " : "") + MOMENT_NAMES[m] + " " + std::to_string(runs_at[m]);
   summary += "), seed " + std::to_string(seed) + ":";
   for (const auto &outcome : outcomes)
      summary += " " + outcome.first + " x" + std::to_string(outcome.second) + ";";
   summary += " " + std::to_string(failed) + " failed, " + std::to_string(setup_failed) +
              " never reached their moment";
   printf("%s%s\n", summary.c_str(), failures.c_str());
   EXPECT_EQ(failed, 0) << failures;
   EXPECT_EQ(setup_failed, 0) << failures;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalFaults,
                         ::testing::Values(SIGNAL_CASE{"SIGTERM", SIGTERM},
                                           SIGNAL_CASE{"SIGINT", SIGINT},
                                           SIGNAL_CASE{"SIGHUP", SIGHUP}),
                         [](const ::testing::TestParamInfo<SIGNAL_CASE> &i) {
                            return std::string(i.param.name);
                         });

} // namespace

// signals_fault_test.cpp: SIGTERM, SIGINT and SIGHUP at random moments end the real game as Esc
// does, and take its start-up message window with it.
#include "fault_runs.h"
#include "greedy_play.h"
#include "screen_expect.h"
#include "shell/catalogue.h"
#include "headless/headless.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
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

// A click as one xdotool chain: short holds, each still seen by two frames or more.
void add_click(std::vector<std::string> *args, int x, int y) {
   for (const char *a :
        {"mousemove", "", "", "mousedown", "1", "sleep", "0.05", "mouseup", "1", "sleep", "0.05"})
      args->push_back(a);
   size_t at = args->size() - 10;
   (*args)[at] = std::to_string(x);
   (*args)[at + 1] = std::to_string(y);
}

bool shows_text(X11_SESSION *session, FONT *font, int x, int y, const char *text) {
   WINDOW_PICTURE picture;
   return window_picture(session, session->game_window, &picture) &&
          text_mismatches(picture, font, x, y, 0, text) == 0;
}

// Whether the "Play Again" caption shows, polled for up to timeout_ms.
bool wait_game_over(X11_SESSION *session, FONT *body, int timeout_ms) {
   int top = 277 + 11 - text_height(body) / 2;
   for (int waited = 0; waited <= timeout_ms; waited += 50) {
      if (shows_text(session, body, 320, top, "Play Again"))
         return true;
      sleep_ms(50);
   }
   return false;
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
   FONT *body = (FONT *)datafile[DAT_FONT_BODY].dat;
   // "Play Now", again while the title still shows: a busy machine makes the
   // game miss a short click now and then.
   int play_now_top = 331 + 11 - text_height(body) / 2;
   std::vector<std::string> clicks;
   for (int tries = 0; tries < 5; tries++) {
      clicks.clear();
      add_click(&clicks, PLAY_NOW_X, PLAY_NOW_Y);
      if (!xdotool(session, clicks))
         return "xdotool failed";
      if (!shows_text(session, body, 320, play_now_top, "Play Now"))
         break;
   }
   clicks.clear();
   if (moment == AT_PLAY) {
      // Two stock cards on their way to the waste (a flight takes 51 frames).
      add_click(&clicks, STOCK_CLICK_X, STOCK_CLICK_Y);
      add_click(&clicks, STOCK_CLICK_X, STOCK_CLICK_Y);
      if (!xdotool(session, clicks))
         return "xdotool failed";
      return shows_text(session, body, 320, play_now_top, "Play Now") ? "still on the title" : "";
   }
   // The whole stock, then the empty stock place; a click the game missed
   // is made up for by more clicks on the empty place.
   for (int i = 0; i < 24; i++)
      add_click(&clicks, STOCK_CLICK_X, STOCK_CLICK_Y);
   if (!xdotool(session, clicks))
      return "xdotool failed";
   // A busy machine makes the game miss a short click now and then.
   for (int tries = 0; tries < 30; tries++) {
      if (wait_game_over(session, body, 300))
         return "";
      if (!xdotool(session, {"mousedown", "1", "sleep", "0.08", "mouseup", "1", "sleep", "0.08"}))
         return "xdotool failed";
   }
   return "game over never showed";
}

// The signal, then the end: "" when the game ended as it should.
std::string end_by_signal(X11_SESSION *session, int moment, int number, int *status) {
   kill(session->game_pid, number);
   if (!game_wait_ended(session, 5000))
      return "hung: still running 5 s after the signal (" + game_threads(session) + ")";
   // What the game started must be gone with it; the message window's
   // disappearance reaches the server a moment later.
   int others = game_group_others(session);
   bool message_left = moment == AT_MESSAGE && find_window(session, "xmessage", 0) != 0;
   for (int waited = 0; message_left && waited < 2000; waited += 20) {
      sleep_ms(20);
      message_left = find_window(session, "xmessage", 0) != 0;
   }
   if (!game_wait_exit(session, 5000))
      return "not reaped";
   *status = session->game_status;
   int expected = moment == AT_MESSAGE ? 1 : 0;
   std::string err = read_text_file(session->folder + "/stderr.txt");
   if (!WIFEXITED(*status) || WEXITSTATUS(*status) != expected)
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
   const int runs = fault_runs();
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

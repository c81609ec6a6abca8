// quit_e2e_test.cpp: Esc, "Exit Game" and the window's close button end the real game from every
// kind of screen.
#include "played_game.h"

namespace {

// What a case varies: the screen the first switch of the test drives the game to, then the way out
// the second switch takes.
enum { ON_TITLE, ON_PLAY, ON_ROUND_STATISTICS, ON_GAME_OVER };
enum { BY_ESC, BY_EXIT_GAME, BY_CLOSE_BUTTON };

// Both choices are plain ints, so the compiler does not notice a screen and a way given in the
// wrong order.
struct QUIT_CASE {
   const char *name;
   int screen, way;
};

// Shown in the test list by its name.
void PrintTo(const QUIT_CASE &c, std::ostream *out) {
   *out << c.name;
}

class Quit : public PLAYED_GAME, public ::testing::WithParamInterface<QUIT_CASE> {};

TEST_P(Quit, EndsTheGameWithStatus0) {
   const QUIT_CASE &c = GetParam();
   std::vector<PLAYED_CLICK> plan;
   long start_time = 1;
   // Only this screen needs a deal that the planned clicks clear; the other screens do with start
   // time 1. A start time of 0 means no such deal was found.
   if (c.screen == ON_ROUND_STATISTICS) {
      start_time = find_cleared_deal(&plan);
      ASSERT_NE(start_time, 0);
   }
   start(start_time);
   // A failed ASSERT inside start() returns from start() alone, so the test has to look for it and
   // stop by itself.
   if (HasFatalFailure())
      return;

   // Reach the screen and make sure it is the one shown.
   switch (c.screen) {
   case ON_TITLE:
      expect_screen("title", {{"Play Now", caption(PLAY_NOW_X, PLAY_NOW_Y, "Play Now")}});
      break;
   case ON_PLAY:
      both_click(PLAY_NOW_X, PLAY_NOW_Y);
      expect_screen("play", {{"table", table()}});
      break;
   case ON_ROUND_STATISTICS:
      both_click(PLAY_NOW_X, PLAY_NOW_Y);
      for (const PLAYED_CLICK &click : plan) {
         both_click(click.x, click.y);
         if (HasFatalFailure())
            return;
      }
      // The headless game took the same clicks, so it tells whether the plan really ended the
      // round before the window is searched for the heading.
      ASSERT_EQ(sim.screen, SCREEN_ROUND_OVER);
      expect_screen("round-statistics",
                    {{"heading", text(DAT_FONT_HEADING, 320, 182, 0, "Round 1 Statistics")}});
      break;
   case ON_GAME_OVER:
      reach_game_over();
      if (HasFatalFailure())
         return;
      // reach_game_over() only draws from the stock and plays no card, so no points are made and
      // the final score is 0.
      expect_screen("game-over", {{"final score", final_score(0)}});
      break;
   }
   // expect_screen() reports a wrong picture with EXPECT, which is not fatal: HasFatalFailure()
   // would miss it, and the test would go on to quit from some other screen.
   if (HasFailure())
      return;
   // Without this, a game that had already ended with status 0 would pass as one ended by the key,
   // button or close request below.
   ASSERT_TRUE(game_running(&session))
       << "the game ended early: " << describe_status(session.game_status);

   switch (c.way) {
   case BY_ESC:
      ASSERT_TRUE(press_key(&session, "Escape"));
      break;
   case BY_EXIT_GAME:
      // The click goes to the real game alone, since the headless one is not consulted again.
      ASSERT_TRUE(click_at(&session, EXIT_GAME_X, EXIT_GAME_Y));
      break;
   case BY_CLOSE_BUTTON:
      send_close_request(&session, session.game_window);
      break;
   }
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "the game did not end";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

// Four screens by three ways, twelve cases. The names become part of the test names, so they must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Screens, Quit,
    ::testing::Values(QUIT_CASE{"TitleByEsc", ON_TITLE, BY_ESC},
                      QUIT_CASE{"TitleByExitGame", ON_TITLE, BY_EXIT_GAME},
                      QUIT_CASE{"TitleByCloseButton", ON_TITLE, BY_CLOSE_BUTTON},
                      QUIT_CASE{"PlayByEsc", ON_PLAY, BY_ESC},
                      QUIT_CASE{"PlayByExitGame", ON_PLAY, BY_EXIT_GAME},
                      QUIT_CASE{"PlayByCloseButton", ON_PLAY, BY_CLOSE_BUTTON},
                      QUIT_CASE{"RoundStatisticsByEsc", ON_ROUND_STATISTICS, BY_ESC},
                      QUIT_CASE{"RoundStatisticsByExitGame", ON_ROUND_STATISTICS, BY_EXIT_GAME},
                      QUIT_CASE{"RoundStatisticsByCloseButton", ON_ROUND_STATISTICS,
                                BY_CLOSE_BUTTON},
                      QUIT_CASE{"GameOverByEsc", ON_GAME_OVER, BY_ESC},
                      QUIT_CASE{"GameOverByExitGame", ON_GAME_OVER, BY_EXIT_GAME},
                      QUIT_CASE{"GameOverByCloseButton", ON_GAME_OVER, BY_CLOSE_BUTTON}),
    [](const ::testing::TestParamInfo<QUIT_CASE> &case_info) {
       return std::string(case_info.param.name);
    });

class ExitGame : public PLAYED_GAME {};

// Pressing "Exit Game" and sliding off it before letting go does not quit:
// the start waits for the pressed look and then does exactly that.
TEST_F(ExitGame, LetGoOffTheButtonDoesNotQuit) {
   start(1);
   if (HasFatalFailure())
      return;
   // A pressed caption lies one pixel lower, so this check also shows that the button has come up
   // again.
   expect_screen("title", {{"Play Now", caption(PLAY_NOW_X, PLAY_NOW_Y, "Play Now")},
                           {"Exit Game released", caption(EXIT_GAME_X, EXIT_GAME_Y, "Exit Game")}});
   EXPECT_TRUE(game_running(&session)) << describe_status(session.game_status);
   // A running process could still be stuck: reaching the table shows that the game goes on taking
   // clicks.
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   expect_screen("play", {{"table", table()}});
   EXPECT_TRUE(game_running(&session)) << describe_status(session.game_status);
}

} // namespace

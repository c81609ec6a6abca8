// play_e2e_test.cpp: a whole game played by mouse in the real window, on a deal known in advance.
#include "played_game.h"
#include "rules/play_turn.h"

namespace {

class RealPlay : public PLAYED_GAME {};

TEST_F(RealPlay, ClearARoundThenUseUpTheStockThenPlayAgainThenExit) {
   std::vector<PLAYED_CLICK> plan;
   long start_time = find_cleared_deal(&plan);
   ASSERT_NE(start_time, 0) << "no deal among the first 5000 that the greedy player clears";
   RecordProperty("start_time", std::to_string(start_time));

   start(start_time);
   if (HasFatalFailure())
      return;

   const SHOWN_COLOUR panel_rim = makecol_colour(27, 79, 130);
   const SHOWN_COLOUR panel_fill = makecol_colour(137, 190, 234);
   const SHOWN_COLOUR black = makecol_colour(0, 0, 0);
   const SHOWN_COLOUR white = makecol_colour(255, 255, 255);
   const SHOWN_COLOUR background = palette_colour(0);

   // "Play Now": the dealt table, ten cards face up in the bottom row.
   expect_screen("1-title", {{"status", status(0)},
                             {"Play Now", caption(PLAY_NOW_X, PLAY_NOW_Y, "Play Now")},
                             {"Exit Game", caption(EXIT_GAME_X, EXIT_GAME_Y, "Exit Game")}});
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   for (int p = 0; p < CARD_COUNT; p++)
      ASSERT_EQ(sim.cards[p].face_up, p >= 18 && p <= 27 ? 1 : p == WASTE_POS ? 1 : 0);
   expect_screen("2-deal", {{"table", table()}, {"status", status(0)}});

   // Round 1, as planned: stock draws and runs of matching cards.
   int longest = 0;
   for (const PLAYED_CLICK &c : plan)
      longest = std::max(longest, c.run);
   bool first_draw_seen = false, longest_run_seen = false;
   for (size_t i = 0; i < plan.size(); i++) {
      const PLAYED_CLICK &c = plan[i];
      int waste_rank = sim.cards[WASTE_POS].rank;
      both_click(c.x, c.y);
      if (HasFatalFailure())
         return;
      if (c.slot < 0) {
         tally.stock_draw();
         // The top of the stock went: the highest slot still there.
         ASSERT_EQ(sim.cards[WASTE_POS].slot, tally.stock_end);
      } else {
         tally.card(c.slot);
         ASSERT_EQ(sim.cards[WASTE_POS].slot, c.slot);
         ASSERT_TRUE(ranks_neighbour(sim.cards[WASTE_POS].rank, waste_rank));
      }
      if (i + 1 == plan.size())
         break; // the round is over: checked below
      if (c.slot < 0 && !first_draw_seen) {
         first_draw_seen = true;
         expect_screen("3-first-draw", {{"table", table()}, {"status", status(tally.score)}});
         expect_tally();
      }
      if (c.slot >= 0 && tally.run == longest && !longest_run_seen) {
         longest_run_seen = true;
         expect_screen("4-longest-run", {{"table", table()}, {"status", status(tally.score)}});
         expect_tally();
      }
   }
   ASSERT_EQ(sim.screen, SCREEN_ROUND_OVER);
   EXPECT_EQ(tally.peaks, 3);

   // The round statistics panel, with the figures worked out from the tally.
   int base = tally.score;
   int card_bonus = 100 * tally.stock_end - 2700;
   int total = base + 1000 + card_bonus;
   expect_screen("5-round-over",
                 {{"panel rim", colour(252, 240, panel_rim)},
                  {"panel fill", colour(256, 240, panel_fill)},
                  {"heading", text(DAT_FONT_HEADING, 320, 182, 0, "Round 1 Statistics")},
                  {"Base", text(DAT_FONT_BODY, 279, 212, -1, "Base")},
                  {"base", text(DAT_FONT_BODY, 363, 212, 1, std::to_string(base))},
                  {"Clear Bonus", text(DAT_FONT_BODY, 279, 229, -1, "Clear Bonus")},
                  {"clear bonus", text(DAT_FONT_BODY, 363, 229, 1, "1000")},
                  {"Card Bonus", text(DAT_FONT_BODY, 279, 246, -1, "Card Bonus")},
                  {"card bonus", text(DAT_FONT_BODY, 363, 246, 1, std::to_string(card_bonus))},
                  {"Total", text(DAT_FONT_BODY, 279, 266, -1, "Total")},
                  {"total", text(DAT_FONT_BODY, 363, 266, 1, std::to_string(total))},
                  {"OK", caption(OK_X, OK_Y, "OK")},
                  {"waste card", waste_card()},
                  {"status", status(total)}});
   expect_tally();

   // "OK": round 2 with its banner over the middle of the new table.
   both_click(OK_X, OK_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   tally.score = total;
   tally.round = 2;
   tally.peaks = 0;
   tally.stock_end = 51;
   {
      FONT *body = catalogue_font(datafile, DAT_FONT_BODY);
      // The banner shows for a while and goes: looked for often, for long.
      int banner = wait_for_picture(
          &session, session.game_window, 20000,
          [&](const WINDOW_PICTURE &p) {
             return text_mismatches(p, body, 320, 234, 0, "Round 2") +
                    !window_colour_at(p, 320, 225, black) +
                    !window_colour_at(p, 288, 250, background);
          },
          nullptr, 30);
      ASSERT_NE(banner, -1) << "no picture of the window";
      screenshot(&session, "6-round-2-banner");
      EXPECT_EQ(banner, 0) << "no \"Round 2\" banner after \"OK\"";
   }
   // Once the banner is gone the new deal lies there in full.
   expect_screen("7-round-2", {{"table", table()}, {"status", status(tally.score)}});
   expect_tally();

   // The whole stock, then the empty stock place: the game is over.
   for (int i = 0; i < 23; i++) {
      both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
      if (HasFatalFailure())
         return;
      tally.stock_draw();
   }
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   expect_screen("8-stock-used-up", {{"table", table()}, {"status", status(tally.score)}});
   expect_tally();

   both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
   ASSERT_EQ(sim.screen, SCREEN_GAME_OVER);
   expect_screen("9-game-over", {{"panel rim", colour(206, 240, panel_rim)},
                                 {"score box", colour(316, 235, white)},
                                 {"art",
                                  [&](const WINDOW_PICTURE &p) {
                                     return art_mismatches(p, datafile, DAT_GAME_OVER_ART,
                                                           GAME_OVER_ART_X, GAME_OVER_ART_Y);
                                  }},
                                 {"final score", final_score(tally.score)},
                                 {"waste card", waste_card()},
                                 {"status", status(tally.score)}});

   // "Play Again": a new game, round 1 without a banner, on the next deal.
   both_click(PLAY_AGAIN_X, PLAY_AGAIN_Y);
   ASSERT_EQ(sim.screen, SCREEN_PLAY);
   tally = TALLY();
   expect_screen("10-play-again", {{"table", table()}, {"status", status(0)}});
   expect_tally();

   ASSERT_TRUE(click_at(&session, EXIT_GAME_X, EXIT_GAME_Y));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "\"Exit Game\" did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

// The A key switches animations off (once per press): a card drawn from the
// stock then lies on the waste in the very frame of the press.
TEST_F(RealPlay, AKeySwitchesFlightsOffSoADrawnCardLiesOnTheWasteAtOnce) {
   start(1);
   if (HasFatalFailure())
      return;
   both_click(PLAY_NOW_X, PLAY_NOW_Y);
   expect_screen("1-deal", {{"table", table()}});

   // A frame handles its click before the key: the press must be taken in
   // a frame before the click's.
   ASSERT_TRUE(press_key(&session, "a") && pointer_settled(&session, PARK_X, PARK_Y));
   sim_key_a(&sim);
   ASSERT_EQ(sim.animate, 0);
   both_click(STOCK_CLICK_X, STOCK_CLICK_Y);
   // One look, no waiting: with flights on the card would still be on its way.
   WINDOW_PICTURE picture;
   ASSERT_TRUE(window_picture(&session, session.game_window, &picture));
   EXPECT_EQ(waste_card()(picture), 0) << "the drawn card is not on the waste at once";
   screenshot(&session, "2-drawn-without-flight");
   expect_screen("3-settled", {{"table", table()}});
}

} // namespace

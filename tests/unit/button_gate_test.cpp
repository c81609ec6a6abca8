// button_gate_test.cpp: where a run of input events is cut so that the game
// sees every button change, and sees a press where it was made; and runs of
// mixed clicks handed over that way to the game's own frames, each left
// click drawing one card.
#include "platform/button_gate.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "places.h"
#include "rules/labels.h"
#include "support/fresh_game.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct CUT_CASE {
   const char *name;
   unsigned changed;         // buttons changed since the last look
   std::vector<int> buttons; // the button each event changes, 0 for none
   int take;
   unsigned changed_after;
};

const CUT_CASE CUTS[] = {
    {"nothing waits", 0, {}, 0, 0},
    {"motions alone all go", 0, {0, 0, 0}, 3, 0},
    {"a press without its release goes with the motion after it", 0, {0, 1, 0}, 3, 1u << 1},
    {"a click: the press and nothing after it", 0, {0, 1, 0, 1, 0}, 2, 1u << 1},
    {"the release of a press already handled waits", 1u << 1, {0, 0, 1}, 2, 1u << 1},
    {"no change after another button's since the last look", 1u << 3, {1, 0}, 0, 1u << 3},
    {"two buttons pressed and let go: the first press alone", 0, {1, 3, 0, 3, 1}, 1, 1u << 1},
    {"a second button pressed while the first is held waits", 1u << 1, {3, 0, 1}, 0, 1u << 1},
    {"a left release and a right press: the release alone", 0, {1, 0, 3}, 1, 1u << 1},
    {"a middle press after a left click's release waits", 1u << 1, {0, 2, 2}, 1, 1u << 1},
    {"one press and the moves after it, no change following", 0, {0, 2, 0, 0}, 4, 1u << 2},
    {"the side buttons count as any other", 0, {8, 0, 9}, 1, 1u << 8},
    {"the wheel and other events change nothing", 0, {0, 0, 0, 0}, 4, 0},
};

TEST(ButtonGate, CutsWhereTheGameMustLookFirst) {
   for (const CUT_CASE &c : CUTS) {
      SCOPED_TRACE(c.name);
      BUTTON_GATE gate{c.changed};
      EXPECT_EQ(button_gate_take(&gate, c.buttons.data(), (int)c.buttons.size()), c.take);
      EXPECT_EQ(gate.changed, c.changed_after);
   }
}

// Ten clicks and moves between them, taken one read per look: each press
// and each release is a look of its own, so the game sees every click.
TEST(ButtonGate, EveryClickOfARunIsSeen) {
   std::vector<int> events;
   for (int i = 0; i < 10; i++)
      events.insert(events.end(), {0, 0, 1, 0, 1});
   BUTTON_GATE gate{0};
   int down = 0, presses_seen = 0, at = 0;
   while (at < (int)events.size()) {
      int n = button_gate_take(&gate, events.data() + at, (int)events.size() - at);
      ASSERT_GT(n, 0);
      for (int i = at; i < at + n; i++)
         if (events[i] == 1)
            down = !down;
      at += n;
      button_gate_seen(&gate);
      // A press is seen before the moves that follow it.
      if (down) {
         presses_seen++;
         ASSERT_EQ(events[at - 1], 1) << "a press seen after the moves that followed it";
      }
   }
   EXPECT_EQ(presses_seen, 10);
   EXPECT_EQ(down, 0);
}

// Event runs as letters: L, M, R for a change (press or release, by turns)
// of the left, middle or right button, '.' a motion.
int letter_button(char c) {
   return c == 'L' ? 1 : c == 'M' ? 2 : c == 'R' ? 3 : 0;
}

struct MIXED_CASE {
   const char *name;
   const char *events;
};

const MIXED_CASE MIXED[] = {
    {"left, then right, five times over", "LLRRLLRRLLRRLLRRLLRR"},
    {"left, then middle, five times over", "LLMMLLMMLLMMLLMMLLMM"},
    {"left, right and middle clicks with moves between", ".LL.RR.MM.LL..RR.LL.MM.LL"},
    {"a right press held across a left click", "RLLRLL"},
    {"a left press held across a right click", "LRRLLL"},
    {"left and right pressed together and let go together", "LRLRLL"},
    {"left clicks alone", "LLLLLLLL"},
};

// The events handed to the game's frames a look at a time, as the window
// code hands them over: the game on the play screen, every click on the
// stock. Every left press that finds all buttons let go since the last one
// draws a card.
TEST(ButtonGate, MixedClicksEachLeftClickDrawsOneCard) {
   ASSERT_NE(headless_start(), nullptr);
   for (const MIXED_CASE &c : MIXED) {
      SCOPED_TRACE(c.name);
      std::string letters = c.events;
      std::vector<int> events;
      for (char l : letters)
         events.push_back(letter_button(l));
      // What a player means: a left press with every button up before it
      // (since the last left press) is a click.
      int clicks = 0, down = 0, up_since = 1;
      for (int b : events) {
         if (!b)
            continue;
         down ^= 1 << (b - 1);
         if (b == 1 && (down & 1) && up_since)
            clicks++, up_since = 0;
         if (!down)
            up_since = 1;
      }
      GAME_STATE state;
      fresh_game(&state, 7, SCREEN_PLAY);
      int stock_end = state.stock_end;
      BUTTON_GATE gate{0};
      int buttons = 0, at = 0;
      while (at < (int)events.size()) {
         int n = button_gate_take(&gate, events.data() + at, (int)events.size() - at);
         ASSERT_GT(n, 0);
         for (int i = at; i < at + n; i++)
            if (events[i])
               buttons ^= 1 << (events[i] - 1);
         at += n;
         headless_frame(&state, nullptr, STOCK_CLICK_X, STOCK_CLICK_Y, buttons);
         button_gate_seen(&gate);
      }
      headless_frames(&state, nullptr, STOCK_CLICK_X, STOCK_CLICK_Y, 0, 60);
      EXPECT_EQ(stock_end - state.stock_end, clicks);
      labels_flush(&state.labels);
   }
}

} // namespace

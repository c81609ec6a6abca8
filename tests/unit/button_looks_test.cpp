// button_looks_test.cpp: where a run of input events is cut so that the game
// sees every button change, and sees a press where it was made.
#include "platform/button_looks.h"
#include <gtest/gtest.h>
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
    {"a release first when its press was seen", 1u << 3, {1, 0}, 2, (1u << 1) | (1u << 3)},
    {"two buttons pressed and let go: the first press alone", 0, {1, 3, 0, 3, 1}, 1, 1u << 1},
    {"a second button pressed while the first is held",
     1u << 1,
     {3, 0, 1},
     2,
     (1u << 1) | (1u << 3)},
    {"the wheel and other events change nothing", 0, {0, 0, 0, 0}, 4, 0},
};

TEST(ButtonLooks, CutsWhereTheGameMustLookFirst) {
   for (const CUT_CASE &c : CUTS) {
      SCOPED_TRACE(c.name);
      BUTTON_LOOKS looks{c.changed};
      EXPECT_EQ(button_looks_take(&looks, c.buttons.data(), (int)c.buttons.size()), c.take);
      EXPECT_EQ(looks.changed, c.changed_after);
   }
}

// Ten clicks and moves between them, taken one read per look: each press
// and each release is a look of its own, so the game sees every click.
TEST(ButtonLooks, EveryClickOfARunIsSeen) {
   std::vector<int> events;
   for (int i = 0; i < 10; i++)
      events.insert(events.end(), {0, 0, 1, 0, 1});
   BUTTON_LOOKS looks{0};
   int down = 0, presses_seen = 0, at = 0;
   while (at < (int)events.size()) {
      int n = button_looks_take(&looks, events.data() + at, (int)events.size() - at);
      ASSERT_GT(n, 0);
      for (int i = at; i < at + n; i++)
         if (events[i] == 1)
            down = !down;
      at += n;
      button_looks_seen(&looks);
      // A press is seen before the moves that follow it.
      if (down) {
         presses_seen++;
         ASSERT_EQ(events[at - 1], 1) << "a press seen after the moves that followed it";
      }
   }
   EXPECT_EQ(presses_seen, 10);
   EXPECT_EQ(down, 0);
}

} // namespace

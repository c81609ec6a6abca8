// replay_test.cpp: a recorded whole game (title, two rounds, game over, a
// new game, Esc) replayed headless through the real frame functions, its
// state compared with the expected record at chosen frames.
//
// tests/data/replay.txt holds the input and the seed of the deal;
// tests/data/replay_expected.txt the state that the rules give after the
// chosen frames. Both come from tests/data/make_replay.py, a model of the
// rules of its own (deal, run values, bonuses, label flights).
#include "shell/frame.h"
#include "headless/headless.h"
#include "headless/play.h"
#include "support/test_alloc.h"
#include "support/fresh_game.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iomanip>
#include <map>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// From the build (not __FILE__, which a package build maps to a relative path).
std::string data_path(const char *name) {
   return std::string(TOLVANE_TEST_DATA) + "/" + name;
}

struct INPUT_LINE {
   int frame, x, y, buttons;
   char held[16], typed[16];
};

struct EXPECTED {
   int frame, screen, round, run, score, stock_end, peaks, waste_suit, waste_rank, pending, animate,
       quit;
};

// Lines that are not comments, each given to the parser.
template <class F> void read_lines(const std::string &path, F parse) {
   std::ifstream f(path);
   ASSERT_TRUE(f) << path;
   std::string line;
   while (std::getline(f, line))
      if (!line.empty() && line[0] != '#')
         parse(line.c_str());
}

int scancode_of(const char *name) {
   if (!strcmp(name, "ESC"))
      return KEY_ESC << 8 | 27;
   if (!strcmp(name, "X"))
      return KEY_X << 8 | 'x';
   ADD_FAILURE() << "unknown key " << name;
   return 0;
}

TEST(Replay, RecordedGameGivesTheStateTheRulesGive) {
   const DATAFILE *data = headless_start();
   ASSERT_NE(data, nullptr);
   test_alloc_reset();
   close_requested.store(0);

   unsigned seed = 0;
   {
      std::ifstream f(data_path("replay.txt"));
      std::string hash, word;
      ASSERT_TRUE(f >> hash >> word >> seed && hash == "#" && word == "seed");
   }
   std::map<int, INPUT_LINE> input;
   read_lines(data_path("replay.txt"), [&](const char *line) {
      INPUT_LINE in = {};
      std::istringstream fields(line);
      ASSERT_TRUE(fields >> in.frame >> in.x >> in.y >> in.buttons >> std::setw(sizeof in.held) >>
                  in.held >> std::setw(sizeof in.typed) >> in.typed)
          << line;
      input[in.frame] = in;
   });
   std::vector<EXPECTED> expected;
   read_lines(data_path("replay_expected.txt"), [&](const char *line) {
      EXPECTED e = {};
      std::istringstream fields(line);
      ASSERT_TRUE(fields >> e.frame >> e.screen >> e.round >> e.run >> e.score >> e.stock_end >>
                  e.peaks >> e.waste_suit >> e.waste_rank >> e.pending >> e.animate >> e.quit)
          << line;
      expected.push_back(e);
   });
   ASSERT_GT(input.size(), 100u);
   ASSERT_GT(expected.size(), 50u);

   // As at start-up: the deal, then the title screen.
   GAME_STATE st;
   fresh_game(&st, seed, SCREEN_TITLE);
   BITMAP *buffer = headless_buffer();

   size_t next = 0;
   int last_frame = expected.back().frame;
   int screens_seen[4] = {};
   INPUT_LINE mouse = {};
   for (int frame = 1; frame <= last_frame && !st.quit; frame++) {
      // A line's mouse and held keys last until the next line; its typed
      // key goes into the buffer in its own frame only.
      auto in = input.find(frame);
      if (in != input.end()) {
         mouse = in->second;
         key[KEY_A] = (char)(strchr(in->second.held, 'A') != nullptr);
         if (strcmp(in->second.typed, "-") != 0)
            simulate_keypress(scancode_of(in->second.typed));
      }
      headless_frame(&st, buffer, mouse.x, mouse.y, mouse.buttons);
      screens_seen[st.screen] = 1;

      if (next < expected.size() && expected[next].frame == frame) {
         const EXPECTED &e = expected[next++];
         SCOPED_TRACE("frame " + std::to_string(frame));
         EXPECT_EQ(st.screen, e.screen);
         EXPECT_EQ(st.round, e.round);
         EXPECT_EQ(st.run, e.run);
         EXPECT_EQ(st.score, e.score);
         EXPECT_EQ(st.stock_end, e.stock_end);
         EXPECT_EQ(st.peaks_cleared, e.peaks);
         EXPECT_EQ(st.cards[WASTE_POS].suit, e.waste_suit);
         EXPECT_EQ(st.cards[WASTE_POS].rank, e.waste_rank);
         EXPECT_EQ(labels_pending(&st.labels), e.pending);
         EXPECT_EQ(st.animate, e.animate);
         EXPECT_EQ(st.quit, e.quit);
         if (HasFailure())
            break; // the rest would only repeat the first difference
      }
   }
   EXPECT_EQ(next, expected.size()) << "the game ended before the recording";
   EXPECT_EQ(st.quit, 1);
   for (int s = 0; s < 4; s++)
      EXPECT_EQ(screens_seen[s], 1) << "screen " << s;

   destroy_bitmap(buffer);
   labels_flush(&st.labels);
   EXPECT_EQ(test_alloc_live(), 0);
   headless_release_keys();
}

} // namespace

// frame_alloc_test.cpp: a frame takes nothing from the heap but its score
// labels, shown by counting every allocation of the process over whole games.
#include "headless/headless.h"
#include "headless/play.h"
#include "shell/frame.h"
#include "support/test_alloc.h"
#include "rules/deal.h"
#include "support/greedy.h"
#include <atomic>
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

// Counting hook. Counts only while switched on, from every caller in the
// process: the game, the library and the C++ runtime alike.
static std::atomic<int> counting{0};
static std::atomic<long> allocations{0};

static void note_allocation() {
   if (counting.load(std::memory_order_relaxed))
      allocations.fetch_add(1, std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every allocation goes through its allocator, which
// calls a hook for each one; replacing malloc would bypass it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *));
static void on_malloc(const volatile void *, size_t) {
   note_allocation();
}
static void on_free(const volatile void *) {}
static const int hooks_installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
#else
// Elsewhere the program's own malloc family takes the place of the C
// library's for the whole process and hands on to glibc's allocator.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);

void *malloc(size_t size) noexcept {
   note_allocation();
   return __libc_malloc(size);
}
void *calloc(size_t count, size_t size) noexcept {
   note_allocation();
   return __libc_calloc(count, size);
}
void *realloc(void *block, size_t size) noexcept {
   note_allocation();
   return __libc_realloc(block, size);
}
void *memalign(size_t alignment, size_t size) noexcept {
   note_allocation();
   return __libc_memalign(alignment, size);
}
void *aligned_alloc(size_t alignment, size_t size) noexcept {
   note_allocation();
   return __libc_memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size) noexcept {
   note_allocation();
   void *block = __libc_memalign(alignment, size);
   if (!block)
      return ENOMEM;
   *out = block;
   return 0;
}
}
static const int hooks_installed = 1;
#endif

namespace {

class FrameAllocTest : public ::testing::Test {
 protected:
   DATAFILE *data = nullptr;
   BITMAP *buffer = nullptr;
   GAME_STATE state;
   long frame_allocations = 0;
   int label_allocations = 0;
   int frames = 0;
   int seen[4] = {0, 0, 0, 0}; // frames drawn on each screen

   void SetUp() override {
      ASSERT_TRUE(hooks_installed);
      data = headless_start();
      ASSERT_NE(data, nullptr);
      buffer = headless_buffer();
      test_alloc_reset();
      close_requested.store(0);
      game_state_init(&state);
   }
   void TearDown() override {
      labels_flush(&state.labels);
      destroy_bitmap(buffer);
      headless_release_keys();
   }

   // Whole frames, update and drawing, through the headless front end; the
   // heap is watched only while they run. Frames of one click or one rest run
   // together: between them no code of the game or the library runs.
   template <class F> void watched(int count, F run) {
      int attempts = test_alloc_attempts();
      long before = allocations.load();
      counting.store(1);
      run();
      counting.store(0);
      frame_allocations += allocations.load() - before;
      label_allocations += test_alloc_attempts() - attempts;
      seen[state.screen]++;
      frames += count;
   }
   // A click as a player makes it: held for two frames, let go for two.
   void click(int x, int y) {
      watched(4, [&] { headless_click(&state, buffer, x, y, 2, 2); });
   }
   void idle(int count) {
      watched(count, [&] { headless_frames(&state, buffer, 600, 20, 0, count); });
   }
   void press_dialog_button() {
      int x, y;
      greedy_target(&state, &x, &y);
      click(x, y);
   }

   // One game played greedily through the real frames: every card that can
   // go, else a stock draw, until the stock is used up and its empty place
   // clicked. Cleared rounds are confirmed with "OK". The A key is struck
   // now and then so that some moves jump and some labels stay put, and
   // other keys are typed for the quit test to read and drop.
   void play_game() {
      int moves = 0;
      while (state.screen != SCREEN_GAME_OVER) {
         if (state.screen == SCREEN_ROUND_OVER) {
            idle(30);
            press_dialog_button();
            continue;
         }
         int x, y;
         greedy_target(&state, &x, &y); // a matching card, else the stock
         click(x, y);
         moves++;
         if (moves % 17 == 0)
            watched(1, [&] { headless_hold_key(&state, buffer, KEY_A, 600, 20, 1); });
         if (moves % 11 == 0)
            simulate_keypress(KEY_B << 8 | 'b');
         ASSERT_LT(moves, 1000) << "the game does not end";
      }
      idle(60); // the last card and labels land
   }
};

TEST_F(FrameAllocTest, TheCountingHookSeesAllocations) {
   counting.store(1);
   long before = allocations.load();
   // The allocations themselves are what the hook must count.
   // cppcheck-suppress unusedAllocatedMemory
   void *volatile block = malloc(40);
   free(block);
   // cppcheck-suppress unusedAllocatedMemory
   int *volatile number = new int(3);
   delete number;
   // cppcheck-suppress unusedAllocatedMemory
   void *volatile zeroed = calloc(4, 8);
   free(zeroed);
   counting.store(0);
   EXPECT_EQ(allocations.load() - before, 3);
}

TEST_F(FrameAllocTest, WholeGamesAllocateOnlyScoreLabels) {
   const unsigned seeds[] = {3, 5, 8, 13};
   for (unsigned seed : seeds) {
      srand(seed);
      game_state_deal(&state);
      state.round = 1;
      state.screen = SCREEN_TITLE;
      idle(10);
      press_dialog_button();
      ASSERT_EQ(state.screen, SCREEN_PLAY);
      play_game();
      // "Play Again" starts the next game on a fresh deal; the title is
      // shown again below for the next seed.
      press_dialog_button();
      idle(20);
      ASSERT_EQ(state.screen, SCREEN_PLAY);
   }
   EXPECT_GT(label_allocations, 50);
   EXPECT_GT(seen[SCREEN_ROUND_OVER], 0) << "no round was cleared: pick other seeds";
   EXPECT_GT(seen[SCREEN_GAME_OVER], 0);
   EXPECT_GT(seen[SCREEN_TITLE], 0);
   EXPECT_EQ(frame_allocations, label_allocations) << "over " << frames << " frames";
}

// A game begun with animations off: moves jump and labels stay put, until
// the A key switches them on again.
TEST_F(FrameAllocTest, GamesWithoutAnimationAllocateOnlyScoreLabels) {
   srand(21);
   game_state_deal(&state);
   state.screen = SCREEN_TITLE;
   state.animate = 0;
   press_dialog_button();
   play_game();
   EXPECT_GT(label_allocations, 10);
   EXPECT_EQ(frame_allocations, label_allocations) << "over " << frames << " frames";
}

} // namespace

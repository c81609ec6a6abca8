// present_test.cpp: what a present sends equals the whole picture drawn every frame with the
// library's own pointer on it, through whole scripted games with frames left undrawn; and the
// pointer as the game draws it is the one show_mouse draws.
#include "headless/headless.h"
#include "platform/pointer.h"
#include "platform/present.h"
#include "shell/catalogue.h"
#include "shell/frame_changes.h"
#include "shell/frame.h"
#include "support/pixels.h"
#include "rules/waste.h"
#include "rules/deal.h"
#include "support/greedy.h"
#include "support/fresh_game.h"
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>
#include <string.h>

namespace {

MOUSE_DRIVER fake_mouse;
TIMER_DRIVER fake_timer;

int no_timer_int(void (*)(), long) {
   return 0;
}
void no_timer_remove(void (*)()) {}

// A mouse driver with no functions, so that the library's pointer code runs
// headless, and a timer driver that never calls back: show_mouse draws the
// pointer once and nothing redraws it behind the test's back.
void install_fake_mouse(const DATAFILE *datafile) {
   if (!mouse_driver) {
      memset(&fake_mouse, 0, sizeof fake_mouse);
      fake_mouse.name = fake_mouse.desc = fake_mouse.ascii_name = "headless";
      mouse_driver = &fake_mouse;
      memset(&fake_timer, 0, sizeof fake_timer);
      fake_timer.name = fake_timer.desc = fake_timer.ascii_name = "headless";
      fake_timer.install_int = no_timer_int;
      fake_timer.remove_int = no_timer_remove;
      timer_driver = &fake_timer;
   }
   freeze_mouse_flag = TRUE;
   set_mouse_sprite(catalogue_bitmap(datafile, DAT_POINTER));
}

// Where the pointer is for both the game (mouse_x, mouse_y) and the library's own drawing.
void place_pointer(int x, int y, int on_screen) {
   mouse_x = _mouse_x = x;
   mouse_y = _mouse_y = y;
   _mouse_on = on_screen;
}

// The picture with the pointer as show_mouse(picture) draws it, into shown.
void library_pointer(BITMAP *picture, BITMAP *shown) {
   show_mouse(picture);
   blit(picture, shown, 0, 0, 0, 0, picture->w, picture->h);
   show_mouse(NULL);
}

class Present : public ::testing::Test {
 protected:
   DATAFILE *datafile = nullptr;
   BITMAP *buffer = nullptr, *sent = nullptr, *whole = nullptr, *expected = nullptr;
   PRESENTER presenter = {};

   void SetUp() override {
      datafile = headless_start();
      ASSERT_NE(datafile, nullptr);
      install_fake_mouse(datafile);
      buffer = headless_buffer();
      sent = headless_buffer();
      whole = headless_buffer();
      expected = headless_buffer();
      presenter.shown = headless_buffer();
      close_requested.store(0);
   }
   void TearDown() override {
      place_pointer(0, 0, TRUE);
      present_stop(&presenter);
      for (BITMAP *b : {buffer, sent, whole, expected})
         destroy_bitmap(b);
      headless_release_keys();
   }
};

// Inside, on each edge and corner, partly and wholly outside, and off the window.
TEST_F(Present, PointerIsTheOneShowMouseDraws) {
   struct POINTER_CASE {
      int x, y, on_screen;
   };
   const POINTER_CASE cases[] = {
       {320, 240, 1}, {0, 0, 1},     {1, 1, 1},     {639, 479, 1}, {630, 470, 1},
       {-5, 200, 1},  {200, -7, 1},  {645, 200, 1}, {200, 485, 1}, {-30, -30, 1},
       {700, 600, 1}, {320, 240, 0}, {639, 0, 1},   {0, 479, 1},
   };
   for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
         putpixel(whole, x, y, (x / 8 + y / 8) % 64 + 1);
   for (const POINTER_CASE &c : cases) {
      place_pointer(c.x, c.y, c.on_screen);
      blit(whole, buffer, 0, 0, 0, 0, 640, 480);
      library_pointer(buffer, expected);
      blit(whole, buffer, 0, 0, 0, 0, 640, 480);
      int px, py;
      if (pointer_place(&px, &py))
         draw_pointer(buffer, px, py);
      EXPECT_EQ(pixel_differences(buffer, expected, 0, 0, 639, 479), 0)
          << "pointer at " << c.x << ", " << c.y;
   }
   place_pointer(320, 240, 1);
   blit(whole, buffer, 0, 0, 0, 0, 640, 480);
   library_pointer(buffer, expected);
   EXPECT_GT(pixel_differences(whole, expected, 0, 0, 639, 479), 0)
       << "the library drew no pointer";
}

// Whole games: every frame the target of the presents holds what drawing the
// whole frame and putting the library's pointer on it gives, and the buffer
// holds the picture of every frame although some frames were never drawn.
TEST_F(Present, SentPicturesEqualWholeFramesWithThePointer) {
   const int pointer_path[][2] = {{600, 20}, {0, 0}, {639, 479}, {-3, 240}, {320, 482}, {25, 400}};
   for (unsigned seed : {3u, 8u}) {
      static GAME_STATE state;
      fresh_game(&state, seed, SCREEN_TITLE);
      DRAWN_FRAME drawn = {};
      presenter.sent = 0;
      presenter.pointer = 0;
      int frames = 0, drawn_frames = 0, partly_drawn = 0, sending_frames = 0, mismatched = 0,
          left_behind = 0;

      auto frame = [&](int x, int y, int buttons, int on_screen) {
         headless_mouse(x, y, buttons);
         place_pointer(x, y, on_screen);
         frame_update(&state);
         PICTURE_RECT rects[MAX_DRAWN_RECTS];
         int count = frame_draw_changed(&drawn, &state, buffer, datafile, rects);
         drawn_frames += count > 0;
         long drawn_pixels = 0;
         for (int i = 0; i < count; i++)
            drawn_pixels += (long)rects[i].w * rects[i].h;
         partly_drawn += count > 0 && drawn_pixels < 640L * 480;
         sending_frames += present_picture(&presenter, buffer, rects, count, sent) > 0;

         frame_draw(&state, whole, datafile);
         left_behind += pixel_differences(buffer, whole, 0, 0, 639, 479) > 0;
         library_pointer(whole, expected);
         mismatched += pixel_differences(sent, expected, 0, 0, 639, 479) > 0;
         frames++;
      };
      auto click = [&](int x, int y) {
         for (int buttons : {1, 1, 0, 0})
            frame(x, y, buttons, 1);
      };

      for (int moves = 0; state.screen != SCREEN_GAME_OVER && moves < 400; moves++) {
         int x, y;
         greedy_target(&state, &x, &y);
         click(x, y);
         const int *p = pointer_path[moves % 6];
         for (int i = 0; i < 3; i++)
            frame(p[0], p[1], 0, moves % 5 != 4);
         if (moves % 13 == 0) {
            key[KEY_A] = 1;
            frame(p[0], p[1], 0, 1);
            key[KEY_A] = 0;
         }
         if (state.screen == SCREEN_ROUND_OVER || moves % 7 == 0)
            for (int i = 0; i < 30; i++)
               frame(p[0], p[1], 0, 1);
      }
      for (int i = 0; i < 60; i++)
         frame(600, 20, 0, 1);
      labels_flush(&state.labels);

      EXPECT_EQ(state.screen, SCREEN_GAME_OVER) << "seed " << seed;
      EXPECT_EQ(mismatched, 0) << "seed " << seed << ": frames whose sent picture differs";
      EXPECT_EQ(left_behind, 0) << "seed " << seed << ": frames whose buffer is not their picture";
      // Both kinds of frame occurred, or the comparison proved little.
      EXPECT_LT(drawn_frames, frames) << "seed " << seed << ": no frame was left undrawn";
      EXPECT_GT(partly_drawn, frames / 10) << "seed " << seed << ": few frames drawn in part";
      EXPECT_LT(sending_frames, frames) << "seed " << seed << ": every frame sent something";
      EXPECT_GT(sending_frames, 0) << "seed " << seed;
   }
}

// Nothing is drawn when no part of the picture changed; a change to a part
// draws just around it, a change to the whole screen draws it whole; and
// every time the buffer holds the frame's whole picture.
TEST_F(Present, AFrameIsDrawnWhereItsPictureCanDiffer) {
   enum { NONE, PART, WHOLE, ANY };
   struct SKIP_CASE {
      const char *name;
      int label;  // a label is in flight
      int banner; // the round banner shows
      void (*change)(GAME_STATE *);
      int drawn;
   };
   const SKIP_CASE cases[] = {
       {"nothing changed", 0, 0, [](GAME_STATE *) {}, NONE},
       {"a field that draws nothing", 0, 0, [](GAME_STATE *s) { s->click_latch = 1; }, NONE},
       {"the score", 0, 0, [](GAME_STATE *s) { s->score += 10; }, PART},
       {"the run", 0, 0, [](GAME_STATE *s) { s->run = 12; }, PART},
       {"a card's place", 0, 0, [](GAME_STATE *s) { s->cards[WASTE_POS].x++; }, PART},
       {"a card turned over", 0, 0,
        [](GAME_STATE *s) { s->cards[3].face_up = !s->cards[3].face_up; }, PART},
       {"a flight begins", 0, 0,
        [](GAME_STATE *s) {
           move_to_waste(s->cards, s->slot_pos[TABLEAU_COUNT - 1], 1);
           step_flight(&s->cards[WASTE_POS]);
        },
        PART},
       {"the pressed look", 0, 0, [](GAME_STATE *s) { s->exit_armed = !s->exit_armed; }, PART},
       {"a label in flight", 1, 0,
        [](GAME_STATE *s) {
           for (int i = 0; i < 5; i++)
              labels_advance(&s->labels);
        },
        PART},
       {"a label added", 1, 0,
        [](GAME_STATE *s) {
           labels_add(&s->labels, 300, 200, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 7);
        },
        PART},
       {"the banner goes", 0, 1, [](GAME_STATE *s) { s->banner_timer = 0; }, PART},
       {"the banner comes", 0, 0, [](GAME_STATE *s) { s->banner_timer = 1; }, PART},
       {"another screen", 0, 0, [](GAME_STATE *s) { s->screen = SCREEN_ROUND_OVER; }, WHOLE},
       {"a new deal", 0, 0, [](GAME_STATE *s) { game_state_deal(s); }, ANY},
   };
   static GAME_STATE state;
   for (const SKIP_CASE &c : cases) {
      fresh_game(&state, 5, SCREEN_PLAY);
      state.banner_timer = c.banner;
      if (c.label)
         labels_add(&state.labels, 100, 100, LABEL_TARGET_X, LABEL_TARGET_Y, 1, 30);
      DRAWN_FRAME drawn = {};
      PICTURE_RECT rects[MAX_DRAWN_RECTS];
      ASSERT_EQ(frame_draw_changed(&drawn, &state, buffer, datafile, rects), 1) << c.name;
      EXPECT_EQ(rects[0].w * rects[0].h, 640 * 480) << c.name << ": the first frame is drawn whole";
      c.change(&state);
      // Whatever the frame leaves undrawn must already be right: mark it.
      frame_draw(&state, whole, datafile);
      int count = frame_draw_changed(&drawn, &state, buffer, datafile, rects);
      long pixels = 0;
      for (int i = 0; i < count; i++)
         pixels += (long)rects[i].w * rects[i].h;
      int kind = count == 0 ? NONE : pixels == 640L * 480 ? WHOLE : PART;
      if (c.drawn == ANY)
         kind = kind == NONE ? NONE : ANY;
      EXPECT_EQ(kind, c.drawn) << c.name << ": " << count << " rectangles, " << pixels << " pixels";
      EXPECT_EQ(pixel_differences(buffer, whole, 0, 0, 639, 479), 0) << c.name;
      labels_flush(&state.labels);
   }
}

} // namespace

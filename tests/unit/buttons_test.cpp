// buttons_test.cpp: the bevel button's pixels in both styles and states, and the press helpers.
#include "support/drawing_test.h"
#include "support/pixels.h"
#include "shell/catalogue.h"
#include "ui/buttons.h"
#include <gtest/gtest.h>

namespace {

// Draws buttons into an off-screen bitmap and checks them pixel by pixel, then checks the helpers
// that turn the mouse's place and buttons into held and released. The drawing tests clear the
// bitmap before each case, because a zero pixel there means that nothing was drawn. The mouse
// tests place a simulated mouse first, since the helpers are given only a rectangle or an armed
// flag and read the mouse themselves.
struct STYLE_CASE {
   int style;
   int rim[3], shadow[3], face[3];
};

const STYLE_CASE styles[] = {
    {BUTTON_PLAIN, {202, 206, 153}, {152, 153, 101}, {202, 206, 153}},
    {BUTTON_BLUE, {166, 203, 251}, {69, 125, 195}, {109, 158, 223}},
};

int colour(const int rgb[3]) {
   return makecol(rgb[0], rgb[1], rgb[2]);
}

} // namespace

class ButtonsTest : public DRAWING_TEST {};

TEST_F(ButtonsTest, BevelAndFaceInBothStylesAndStates) {
   const int x = 100, y = 50, w = 63, h = 22;
   int ink = makecol(0, 0, 0), light = makecol(255, 255, 255);
   for (const STYLE_CASE &sc : styles) {
      for (int pressed = 0; pressed <= 1; pressed++) {
         SCOPED_TRACE(testing::Message() << "style " << sc.style << " pressed " << pressed);
         clear_bitmap(bmp);
         // Width and height are distances to the last column and row, so this button covers x..x +
         // 63 and y..y + 22, which is 64 by 23 pixels. The empty caption keeps text out of the
         // counts below.
         draw_button(bmp, x, y, w, h, pressed, body(), "", sc.style);
         int rim = colour(sc.rim), shadow = colour(sc.shadow), face = colour(sc.face);
         // If the two bevel colours were equal, the checks below could not tell a pressed button
         // from a raised one.
         ASSERT_NE(shadow, light);
         int top = pressed ? shadow : light, bottom = pressed ? light : shadow;

         // The rim ring on all four sides, the black ring inside it.
         EXPECT_EQ(getpixel(bmp, x + 10, y), rim);
         EXPECT_EQ(getpixel(bmp, x + 10, y + h), rim);
         EXPECT_EQ(getpixel(bmp, x, y + 11), rim);
         EXPECT_EQ(getpixel(bmp, x + w, y + 11), rim);
         EXPECT_EQ(getpixel(bmp, x + 10, y + 1), ink);
         EXPECT_EQ(getpixel(bmp, x + 10, y + h - 1), ink);
         EXPECT_EQ(getpixel(bmp, x + 1, y + 11), ink);
         EXPECT_EQ(getpixel(bmp, x + w - 1, y + 11), ink);
         EXPECT_EQ(getpixel(bmp, x - 1, y + 11), 0);
         EXPECT_EQ(getpixel(bmp, x + w + 1, y + 11), 0);
         EXPECT_EQ(getpixel(bmp, x, y), 0); // the round corner

         // Bevel lines run x + 3..x + w - 3 and y + 3..y + h - 3; their corners stay black.
         for (int i = x + 3; i <= x + w - 3; i++) {
            EXPECT_EQ(getpixel(bmp, i, y + 2), top) << i;
            EXPECT_EQ(getpixel(bmp, i, y + h - 2), bottom) << i;
         }
         for (int j = y + 3; j <= y + h - 3; j++) {
            EXPECT_EQ(getpixel(bmp, x + 2, j), top) << j;
            EXPECT_EQ(getpixel(bmp, x + w - 2, j), bottom) << j;
         }
         EXPECT_EQ(getpixel(bmp, x + 2, y + 2), ink);
         EXPECT_EQ(getpixel(bmp, x + w - 2, y + h - 2), ink);

         // With no caption the face is one flat rectangle.
         int face_w = w - 5, face_h = h - 5;
         // Both ends count, so the face is 58 by 17, 986 pixels. The plain style's rim has the
         // face's colour, so the counted area must stay inside the bevel.
         EXPECT_EQ(count_colour(bmp, x + 3, y + 3, x + w - 3, y + h - 3, face), face_w * face_h);
      }
   }
}

TEST_F(ButtonsTest, CaptionCentredAndOnePixelLowerWhenPressed) {
   struct CASE {
      const char *caption;
      int w, centre; // centre = x + ceil(w / 2.0)
   };
   const CASE cases[] = {
       {"Exit Game", 63, 32},  {"Play Now", 54, 27}, {"OK", 36, 18},
       {"Play Again", 59, 30}, {"50%d%%", 40, 20}, // printed as it stands, not as a format
   };
   const int x = 200, y = 300, h = 22;
   int ink = makecol(0, 0, 0), t = text_height(body());
   for (const CASE &c : cases) {
      for (int pressed = 0; pressed <= 1; pressed++) {
         SCOPED_TRACE(testing::Message() << c.caption << " pressed " << pressed);
         clear_bitmap(bmp);
         draw_button(bmp, x, y, c.w, h, pressed, body(), c.caption, BUTTON_BLUE);
         clear_bitmap(ref);
         // The text is centred on row 11, half of the height 22, and sits one row lower when
         // pressed. Background -1 leaves the pixels between the letters alone.
         textprintf_centre_ex(ref, body(), x + c.centre, y + 11 - t / 2 + pressed, ink, -1, "%s",
                              c.caption);
         // An empty reference would also match a button that drew no caption.
         ASSERT_GT(count_colour(ref, x + 3, y + 3, x + c.w - 3, y + h - 3, ink), 0);
         // Only the face is compared, because the black ring around it is not in the reference.
         EXPECT_EQ(colour_mismatches(bmp, ref, x + 3, y + 3, x + c.w - 3, y + h - 3, ink), 0);
      }
   }
}

TEST_F(ButtonsTest, MouseInsideCountsEveryEdgePixel) {
   HIT_RECT r = {10, 20, 30, 40};
   struct CASE {
      int x, y, inside;
   };
   const CASE cases[] = {
       {10, 20, 1}, {30, 40, 1}, {10, 40, 1}, {30, 20, 1}, {20, 30, 1}, {9, 30, 0},
       {31, 30, 0}, {20, 19, 0}, {20, 41, 0}, {9, 19, 0},  {31, 41, 0},
   };
   for (const CASE &c : cases) {
      headless_mouse(c.x, c.y, 0);
      EXPECT_EQ(mouse_inside(&r) != 0, c.inside != 0) << c.x << "," << c.y;
   }
}

TEST_F(ButtonsTest, HeldOnlyByTheLeftButtonAndReleasedOnlyWithEveryButtonUp) {
   HIT_RECT r = {10, 20, 30, 40};
   struct CASE {
      int buttons, x, held, released_if_armed;
   };
   const CASE cases[] = {
       {0, 20, 0, 1}, // nothing down: acts
       {1, 20, 1, 0}, // left over the button
       {1, 50, 0, 0}, // left elsewhere
       {2, 20, 0, 0}, // right alone never arms, and holds back the release
       {4, 20, 0, 0}, // middle alone
       {3, 20, 1, 0}, // left and right
       {0, 50, 0, 1}, // released anywhere
   };
   for (const CASE &c : cases) {
      headless_mouse(c.x, 30, c.buttons);
      SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " x " << c.x);
      // Left and right together, 3, still hold the button, so the left button's bit decides and
      // not the whole value.
      EXPECT_EQ(button_held(&r) != 0, c.held != 0);
      // Release takes no rectangle: with nothing pressed at x 50, outside r, an armed button still
      // acts. The right button alone is enough to delay it.
      EXPECT_EQ(button_released(1) != 0, c.released_if_armed != 0);
      // A button that was not armed must not act, even in the rows where nothing is pressed.
      EXPECT_EQ(button_released(0), 0);
   }
}

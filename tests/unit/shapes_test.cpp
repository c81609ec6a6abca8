// shapes_test.cpp: pixel coverage of rounded rectangles, framed boxes, panels and label pills.
#include "support/pixels.h"
#include "support/drawing_test.h"
#include "shell/catalogue.h"
#include "ui/shapes.h"
#include <gtest/gtest.h>

class ShapesTest : public DRAWING_TEST {};

TEST_F(ShapesTest, RadiusZeroIsAPlainRectangleWithBothCorners) {
   int c = makecol(200, 0, 0);
   fill_rounded_rect(bmp, 10, 20, 30, 25, 0, c);
   EXPECT_EQ(count_colour(bmp, 10, 20, 30, 25, c), 21 * 6);
   EXPECT_EQ(count_colour(bmp, 0, 0, 639, 479, c), 21 * 6);
}

TEST_F(ShapesTest, RoundedCornersAreCutAndEdgesReachTheBounds) {
   int c = makecol(200, 0, 0);
   fill_rounded_rect(bmp, 100, 100, 140, 130, 6, c);
   // Nothing outside the bounds, every bound touched, the corner pixels cut.
   EXPECT_EQ(count_colour(bmp, 0, 0, 639, 479, c), count_colour(bmp, 100, 100, 140, 130, c));
   EXPECT_EQ(getpixel(bmp, 120, 100), c);
   EXPECT_EQ(getpixel(bmp, 120, 130), c);
   EXPECT_EQ(getpixel(bmp, 100, 115), c);
   EXPECT_EQ(getpixel(bmp, 140, 115), c);
   EXPECT_NE(getpixel(bmp, 100, 100), c);
   EXPECT_NE(getpixel(bmp, 140, 130), c);
   // Straight edges run between x1 + r and x2 - r.
   EXPECT_EQ(getpixel(bmp, 106, 100), c);
   EXPECT_EQ(getpixel(bmp, 134, 100), c);
}

TEST_F(ShapesTest, FramedRectCoversElevenByElevenWithANineByNineInside) {
   int fill = makecol(137, 190, 234), frame = makecol(27, 79, 130);
   ASSERT_NE(fill, frame);
   draw_framed_rect(bmp, 50, 60, 10, 10, 0, 1, fill, frame);
   EXPECT_EQ(count_colour(bmp, 51, 61, 59, 69, fill), 81);
   EXPECT_EQ(count_colour(bmp, 0, 0, 639, 479, fill), 81);
   EXPECT_EQ(count_colour(bmp, 0, 0, 639, 479, frame), 121 - 81);
   EXPECT_EQ(getpixel(bmp, 50, 60), frame);
   EXPECT_EQ(getpixel(bmp, 60, 70), frame);
}

TEST_F(ShapesTest, PanelAndBannerUseTheirFixedColoursAndInsets) {
   int panel_fill = makecol(137, 190, 234), panel_frame = makecol(27, 79, 130);
   draw_panel(bmp, 200, 100, 139, 138);
   // A 3-pixel rim along the straight edges.
   for (int x = 200; x <= 202; x++)
      EXPECT_EQ(getpixel(bmp, x, 169), panel_frame) << x;
   EXPECT_EQ(getpixel(bmp, 203, 169), panel_fill);
   EXPECT_EQ(getpixel(bmp, 339, 169), panel_frame);
   EXPECT_EQ(getpixel(bmp, 336, 169), panel_fill);
   EXPECT_EQ(getpixel(bmp, 199, 169), 0);
   EXPECT_EQ(getpixel(bmp, 340, 169), 0);
   EXPECT_EQ(getpixel(bmp, 200, 100), 0); // radius 12 cuts the corner

   int black = makecol(0, 0, 0), fill = makecol(200, 0, 0);
   draw_banner_box(bmp, 400, 300, 70, 30, fill);
   EXPECT_EQ(getpixel(bmp, 400, 315), black);
   EXPECT_EQ(getpixel(bmp, 401, 315), fill);
   EXPECT_EQ(getpixel(bmp, 435, 330), black);
   EXPECT_EQ(getpixel(bmp, 435, 329), fill);
   EXPECT_EQ(getpixel(bmp, 400, 300), 0);
}

TEST_F(ShapesTest, LabelPillWidthAndTextPlace) {
   FONT *f = heading();
   const char *text = "1440";
   int len = text_length(f, text), t = text_height(f);
   ASSERT_GT(len, 5);
   int x = 100, y = 200, w = len + 15, c = makecol(255, 255, 227);
   draw_label_box(bmp, x, y, c, f, text);
   // The middle row spans x..x + W; the pill is 21 rows high.
   EXPECT_NE(getpixel(bmp, x, y + 10), 0);
   EXPECT_NE(getpixel(bmp, x + w, y + 10), 0);
   EXPECT_EQ(getpixel(bmp, x - 1, y + 10), 0);
   EXPECT_EQ(getpixel(bmp, x + w + 1, y + 10), 0);
   EXPECT_NE(getpixel(bmp, x + w / 2, y), 0);
   EXPECT_NE(getpixel(bmp, x + w / 2, y + 20), 0);
   EXPECT_EQ(getpixel(bmp, x + w / 2, y - 1), 0);
   EXPECT_EQ(getpixel(bmp, x + w / 2, y + 21), 0);

   // The text, black, centred on x + W / 2 with its top at y + 10 - (t + 1) / 2.
   clear_bitmap(ref);
   int black = makecol(0, 0, 0);
   textprintf_centre_ex(ref, f, x + w / 2, y + 10 - (t + 1) / 2, black, -1, "%s", text);
   ASSERT_GT(count_colour(ref, 0, 0, 639, 479, black), 0);
   EXPECT_EQ(colour_mismatches(bmp, ref, 0, 0, 639, 479, black), 0);
}

TEST_F(ShapesTest, PillOfAnEmptyTextReachesPastItsBox) {
   // W = 15 < 2 * radius: the pill runs from x - 5 to x + 20 on its middle row.
   int c = makecol(255, 255, 227);
   draw_label_box(bmp, 300, 300, c, heading(), "");
   EXPECT_EQ(count_colour(bmp, 295, 310, 320, 310, c), 26);
   EXPECT_EQ(getpixel(bmp, 294, 310), 0);
   EXPECT_EQ(getpixel(bmp, 321, 310), 0);
}

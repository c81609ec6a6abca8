// session_picture.cpp: the game window's pixels, the wait on a picture, the game's drawn pointer
// and screenshots.
#include "session_parts.h"
#include <X11/Xlib.h>
#include "screen_expect.h"
#include <X11/Xutil.h>
#include <allegro.h>
#include <stdio.h>
#include <algorithm>

// The top byte of a mask-selected channel, whatever the mask's width.
static unsigned channel(unsigned long pixel, unsigned long mask) {
   // A zero mask has no set bit, so the shift loop below would never find one to stop at.
   if (!mask)
      return 0;
   int shift = 0;
   while (!((mask >> shift) & 1))
      shift++;
   unsigned long value = (pixel & mask) >> shift;
   unsigned long top = mask >> shift;
   // Scales the channel's range to 0..255, so a full channel gives 255 at any width. With mask
   // 0xF800 the shift is 11 and top is 31, so a value of 16 gives 16 * 255 / 31 = 131.
   return (unsigned)(value * 255 / top);
}

void image_rgb(XImage *image, int x, int y, unsigned char *out) {
   unsigned long pixel = XGetPixel(image, x, y);
   out[0] = (unsigned char)channel(pixel, image->red_mask);
   out[1] = (unsigned char)channel(pixel, image->green_mask);
   out[2] = (unsigned char)channel(pixel, image->blue_mask);
}

bool window_picture(X11_SESSION *session, Window window, WINDOW_PICTURE *picture) {
   int w = window_width(session, window), h = window_height(session, window);
   if (w <= 0 || h <= 0)
      return false;
   XImage *image =
       XGetImage(session->display, window, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
   if (!image)
      return false;
   picture->w = w;
   picture->h = h;
   // Three bytes a pixel, rows from the top with no padding: pixel (x, y) starts at (y * w + x) *
   // 3.
   picture->rgb.resize((size_t)w * h * 3);
   for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
         image_rgb(image, x, y, &picture->rgb[(size_t)(y * w + x) * 3]);
   XDestroyImage(image);
   return true;
}

// Returns what the last check gave: 0 once the picture is right, -1 when no picture could be read
// at all. A failed read keeps the earlier result and picture, so last and the returned value
// belong together.
int wait_for_picture(X11_SESSION *session, X_WINDOW window, int timeout_ms,
                     const PICTURE_CHECK &check, WINDOW_PICTURE *last, int pause_ms) {
   WINDOW_PICTURE picture;
   int wrong = -1;
   wait_until(timeout_ms, pause_ms, [&] {
      if (!window_picture(session, window, &picture))
         return false;
      wrong = check(picture);
      return wrong == 0;
   });
   if (last)
      *last = picture;
   return wrong;
}

// The game draws its own pointer, focus one pixel in from the top left of
// the sprite: whether it is drawn at (x, y) of the window. Only the sprite's
// box is read.
bool pointer_drawn_at(X11_SESSION *session, BITMAP *sprite, int x, int y) {
   int w = window_width(session, session->game_window);
   int h = window_height(session, session->game_window);
   // The box is cut to the window. At x = 0 with a sprite 16 wide, x1 is 0 and x2 is 15, and the
   // sprite's column 0 is left out.
   int x1 = std::max(x - 1, 0), y1 = std::max(y - 1, 0);
   int x2 = std::min(x - 1 + sprite->w, w), y2 = std::min(y - 1 + sprite->h, h);
   if (x2 <= x1 || y2 <= y1)
      return false;
   XImage *image = XGetImage(session->display, session->game_window, x1, y1, (unsigned)(x2 - x1),
                             (unsigned)(y2 - y1), AllPlanes, ZPixmap);
   if (!image)
      return false;
   bool drawn = true;
   for (int py = y1; py < y2 && drawn; py++)
      for (int px = x1; px < x2 && drawn; px++) {
         // The image starts at (x1, y1) but the sprite at (x - 1, y - 1), so each has its own
         // offset; px = x reads sprite column 1.
         int index = getpixel(sprite, px - x + 1, py - y + 1);
         // Colour 0 is transparent in an 8-bit Allegro sprite: the background shows there and is
         // not compared.
         if (index == 0)
            continue;
         unsigned char rgb[3];
         image_rgb(image, px - x1, py - y1, rgb);
         drawn = colour_near(rgb, palette_colour(index));
      }
   XDestroyImage(image);
   return drawn;
}

void screenshot(const X11_SESSION *session, const char *moment) {
   if (!session->game_window)
      return;
   char id[32];
   snprintf(id, sizeof id, "0x%lx", (unsigned long)session->game_window);
   std::string file = std::string(E2E_SHOT_DIR) + "/" + session->test_name + "-" + moment + ".png";
   run_tool(session, {E2E_IMPORT, "-window", id, file});
}

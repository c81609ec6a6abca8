// identity_e2e_test.cpp: what the game's window tells the desktop: its icons and its process.
#include "x11_session.h"
#include "places.h"
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
// Every size of the window icon as _NET_WM_ICON data, as the icon build drew it.
#include "tolvane_window_icons.h"

namespace {

const unsigned HINTS_ICON_SIZE = 48;

std::vector<unsigned> icon_data() {
   return std::vector<unsigned>(std::begin(tolvane_window_icons), std::end(tolvane_window_icons));
}

// The pixels of one size in the data, or empty.
std::vector<unsigned> icon_of_size(unsigned size) {
   std::vector<unsigned> data = icon_data();
   for (size_t at = 0; at + 2 <= data.size(); at += 2 + (size_t)data[at] * data[at + 1])
      if (data[at] == size && data[at + 1] == size)
         return std::vector<unsigned>(data.begin() + (long)at + 2,
                                      data.begin() + (long)(at + 2 + (size_t)size * size));
   return {};
}

// A property of 32-bit items, as Xlib hands them: longs.
std::vector<unsigned long> cardinals(Display *display, Window window, const char *name) {
   Atom atom = XInternAtom(display, name, False), type;
   int format;
   unsigned long count, after;
   unsigned char *data = nullptr;
   std::vector<unsigned long> items;
   if (XGetWindowProperty(display, window, atom, 0, 1 << 24, False, XA_CARDINAL, &type, &format,
                          &count, &after, &data) == Success &&
       data && format == 32) {
      const unsigned long *longs = (const unsigned long *)data;
      items.assign(longs, longs + count);
   }
   if (data)
      XFree(data);
   return items;
}

// A channel of a read-back pixel in 8 bits, and how far off the visual's
// width of that channel lets it be.
unsigned channel8(unsigned long pixel, unsigned long mask, unsigned *step) {
   int shift = 0;
   while (!((mask >> shift) & 1))
      shift++;
   unsigned long top = mask >> shift;
   *step = (unsigned)(255 / top);
   return (unsigned)(((pixel & mask) >> shift) * 255 / top);
}

bool covered(unsigned argb) {
   return (argb >> 24) >= 128;
}

// A one-bit icon's foreground: the darker half by luminance.
bool dark(unsigned argb) {
   return covered(argb) &&
          ((argb >> 16) & 255) * 30 + ((argb >> 8) & 255) * 59 + (argb & 255) * 11 < 128 * 100;
}

// A pixmap's picture as the server holds it, with its depth and size.
struct PIXMAP_PICTURE {
   unsigned w = 0, h = 0, depth = 0;
   XImage *image = nullptr;
   ~PIXMAP_PICTURE() {
      if (image)
         XDestroyImage(image);
   }
};

bool read_pixmap(Display *display, Pixmap pixmap, PIXMAP_PICTURE *picture) {
   Window root;
   int x, y;
   unsigned border;
   if (!XGetGeometry(display, pixmap, &root, &x, &y, &picture->w, &picture->h, &border,
                     &picture->depth))
      return false;
   picture->image = XGetImage(display, pixmap, 0, 0, picture->w, picture->h, AllPlanes, ZPixmap);
   return picture->image != nullptr;
}

struct DEPTH_CASE {
   const char *name;
   int depth;
};

void PrintTo(const DEPTH_CASE &c, std::ostream *out) {
   *out << c.name;
}

class WindowIdentity : public ::testing::TestWithParam<DEPTH_CASE> {};

// On the window the desktop manages: every icon size as _NET_WM_ICON; in
// WM_HINTS the 48 px icon, in the screen's colours (one bit where the screen
// is not TrueColor) with its one-bit mask; and the game's process and machine.
TEST_P(WindowIdentity, TheWindowCarriesItsIconsAndNamesItsProcess) {
   X11_SESSION session;
   session.screen_depth = GetParam().depth;
   ASSERT_TRUE(session_start(&session));
   ASSERT_TRUE(game_start(&session, GAME_OPTIONS{}));
   ASSERT_TRUE(wait_game_window(&session, 60000)) << "no window titled \"Tolvane\"";
   Display *display = session.display;
   Window window = session.game_window;

   std::vector<unsigned long> net_icon = cardinals(display, window, "_NET_WM_ICON");
   std::vector<unsigned> data = icon_data();
   // Xlib widens each 32-bit item to a long, its sign with it.
   EXPECT_TRUE(std::equal(net_icon.begin(), net_icon.end(), data.begin(), data.end(),
                          [](unsigned long item, unsigned want) { return (unsigned)item == want; }))
       << "_NET_WM_ICON has " << net_icon.size() << " items, the icons " << data.size();

   std::vector<unsigned long> pid = cardinals(display, window, "_NET_WM_PID");
   ASSERT_EQ(pid.size(), 1u) << "no _NET_WM_PID";
   EXPECT_EQ((pid_t)pid[0], session.game_pid);
   XTextProperty machine;
   ASSERT_TRUE(XGetWMClientMachine(display, window, &machine)) << "no WM_CLIENT_MACHINE";
   char host[256] = "";
   ASSERT_EQ(gethostname(host, sizeof host), 0);
   EXPECT_EQ(std::string((const char *)machine.value, machine.nitems), std::string(host));
   XFree(machine.value);

   XWMHints *hints = XGetWMHints(display, window);
   ASSERT_NE(hints, nullptr) << "no WM_HINTS";
   long flags = hints->flags;
   Pixmap icon = hints->icon_pixmap, mask = hints->icon_mask;
   XFree(hints);
   ASSERT_EQ(flags & (IconPixmapHint | IconMaskHint), IconPixmapHint | IconMaskHint);
   std::vector<unsigned> pixels = icon_of_size(HINTS_ICON_SIZE);
   ASSERT_EQ(pixels.size(), (size_t)HINTS_ICON_SIZE * HINTS_ICON_SIZE);

   PIXMAP_PICTURE shape, picture;
   ASSERT_TRUE(read_pixmap(display, mask, &shape));
   ASSERT_TRUE(read_pixmap(display, icon, &picture));
   EXPECT_EQ(shape.depth, 1u);
   ASSERT_EQ(shape.w, HINTS_ICON_SIZE);
   ASSERT_EQ(shape.h, HINTS_ICON_SIZE);
   ASSERT_EQ(picture.w, HINTS_ICON_SIZE);
   ASSERT_EQ(picture.h, HINTS_ICON_SIZE);
   const Visual *visual = DefaultVisual(display, DefaultScreen(display));
   bool true_colour = visual->c_class == TrueColor;
   EXPECT_EQ(picture.depth, true_colour ? (unsigned)GetParam().depth : 1u);

   int wrong_shape = 0, wrong_colour = 0;
   std::string first;
   for (unsigned y = 0; y < HINTS_ICON_SIZE; y++)
      for (unsigned x = 0; x < HINTS_ICON_SIZE; x++) {
         unsigned argb = pixels[y * HINTS_ICON_SIZE + x];
         if ((XGetPixel(shape.image, (int)x, (int)y) != 0) != covered(argb))
            wrong_shape++;
         if (!covered(argb))
            continue;
         unsigned long pixel = XGetPixel(picture.image, (int)x, (int)y);
         bool same;
         if (true_colour) {
            unsigned step_r, step_g, step_b;
            unsigned r = channel8(pixel, visual->red_mask, &step_r),
                     g = channel8(pixel, visual->green_mask, &step_g),
                     b = channel8(pixel, visual->blue_mask, &step_b);
            same = (unsigned)abs((int)r - (int)((argb >> 16) & 255)) <= step_r &&
                   (unsigned)abs((int)g - (int)((argb >> 8) & 255)) <= step_g &&
                   (unsigned)abs((int)b - (int)(argb & 255)) <= step_b;
         } else {
            same = (pixel != 0) == dark(argb);
         }
         if (!same && wrong_colour++ == 0)
            first = std::to_string(x) + ", " + std::to_string(y);
      }
   EXPECT_EQ(wrong_shape, 0) << "pixels where the mask is not the icon's alpha";
   EXPECT_EQ(wrong_colour, 0) << "pixels unlike the icon's, the first at " << first;

   ASSERT_TRUE(move_pointer(&session, PARK_X, PARK_Y));
   ASSERT_TRUE(press_key(&session, "Escape"));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << "Esc did not end the game";
   EXPECT_TRUE(exited_with(session.game_status, 0));
}

INSTANTIATE_TEST_SUITE_P(Depths, WindowIdentity,
                         ::testing::Values(DEPTH_CASE{"TrueColor24", 24},
                                           DEPTH_CASE{"TrueColor16", 16},
                                           DEPTH_CASE{"PseudoColor8", 8}),
                         [](const ::testing::TestParamInfo<DEPTH_CASE> &case_info) {
                            return std::string(case_info.param.name);
                         });

} // namespace

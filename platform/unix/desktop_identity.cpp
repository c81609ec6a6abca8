// desktop_identity.cpp: the window's class, icons and process, by which the desktop knows the game.
#include "platform/unix/desktop_identity.h"
#include <X11/Xatom.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xalleg.h>
#include <X11/Xutil.h>
// Every size of the window icon as _NET_WM_ICON data, drawn by the icon
// build (tools/icon).
#include "tolvane_window_icons.h"

// The X11 port's window icon, XPM data. The port allocates each of its
// colours with a round trip to the server when it makes the window and twice
// more at shutdown: seconds on a remote display. It gets none; the icon of
// WM_HINTS is made here from the icon data instead, with no round trip.
extern "C" void *allegro_icon;

// The size of the icon in WM_HINTS, as the window icon has always been.
static const unsigned HINTS_ICON_SIZE = 48;

void set_desktop_identity() {
   xwin_set_window_name("tolvane", "tolvane");
   allegro_icon = NULL;
}

// The pixels of one size in the icon data (width, height, then ARGB pixels
// for each size), or null.
static const unsigned *icon_of_size(unsigned size) {
   const size_t count = sizeof tolvane_window_icons / sizeof tolvane_window_icons[0];
   for (size_t at = 0; at + 2 <= count;) {
      size_t pixels = (size_t)tolvane_window_icons[at] * tolvane_window_icons[at + 1];
      if (tolvane_window_icons[at] == size && tolvane_window_icons[at + 1] == size &&
          at + 2 + pixels <= count)
         return &tolvane_window_icons[at + 2];
      at += 2 + pixels;
   }
   return NULL;
}

// A bitmap (depth 1) of the pixels for which `on` holds.
static Pixmap icon_bitmap(Display *display, Window window, const unsigned *argb, unsigned size,
                          int (*on)(unsigned)) {
   const unsigned row = (size + 7) / 8;
   char *bits = (char *)calloc(row, size);
   if (!bits)
      return None;
   for (unsigned y = 0; y < size; y++)
      for (unsigned x = 0; x < size; x++)
         if (on(argb[y * size + x]))
            bits[y * row + x / 8] = (char)(bits[y * row + x / 8] | (1 << (x % 8)));
   Pixmap bitmap = XCreateBitmapFromData(display, window, bits, size, size);
   free(bits);
   return bitmap;
}

// Pixels less than half covered are left out; the mask has one bit.
static int covered(unsigned argb) {
   return (argb >> 24) >= 128;
}

// What a one-bit icon shows in the foreground: the darker half.
static int dark(unsigned argb) {
   return covered(argb) &&
          ((argb >> 16) & 255) * 30 + ((argb >> 8) & 255) * 59 + (argb & 255) * 11 < 128 * 100;
}

// An 8-bit channel in the visual's field of a pixel.
static unsigned long channel(unsigned value, unsigned long mask) {
   if (!mask)
      return 0;
   int shift = 0, bits = 0;
   while (!((mask >> shift) & 1))
      shift++;
   while ((mask >> (shift + bits)) & 1)
      bits++;
   unsigned long field = bits >= 8 ? (unsigned long)value << (bits - 8) : value >> (8 - bits);
   return (field << shift) & mask;
}

// The icon in the screen's colours. On a TrueColor screen each pixel is made
// from the visual's masks; any other needs colours allocated, a round trip
// each, and gets the one-bit icon the window manager colours itself.
static Pixmap icon_picture(Display *display, Window window, int screen_number, const unsigned *argb,
                           unsigned size) {
   Visual *visual = DefaultVisual(display, screen_number);
   unsigned depth = (unsigned)DefaultDepth(display, screen_number);
   if (visual->c_class != TrueColor)
      return icon_bitmap(display, window, argb, size, dark);
   XImage *image = XCreateImage(display, visual, depth, ZPixmap, 0, NULL, size, size, 32, 0);
   if (!image)
      return None;
   image->data = (char *)malloc((size_t)image->bytes_per_line * size);
   if (!image->data) {
      XDestroyImage(image);
      return None;
   }
   for (unsigned y = 0; y < size; y++)
      for (unsigned x = 0; x < size; x++) {
         unsigned p = argb[y * size + x];
         XPutPixel(image, (int)x, (int)y,
                   channel((p >> 16) & 255, visual->red_mask) |
                       channel((p >> 8) & 255, visual->green_mask) |
                       channel(p & 255, visual->blue_mask));
      }
   Pixmap picture = XCreatePixmap(display, window, size, size, depth);
   GC gc = XCreateGC(display, picture, 0, NULL);
   XPutImage(display, picture, gc, image, 0, 0, 0, 0, size, size);
   XFreeGC(display, gc);
   XDestroyImage(image);
   return picture;
}

// WM_HINTS as the port sets them, with the icon and its mask.
static void set_hints(Display *display, Window window, int screen_number) {
   XWMHints hints;
   memset(&hints, 0, sizeof hints);
   hints.flags = InputHint | StateHint | WindowGroupHint;
   hints.input = True;
   hints.initial_state = NormalState;
   hints.window_group = window;
   const unsigned *icon = icon_of_size(HINTS_ICON_SIZE);
   if (icon) {
      hints.icon_pixmap = icon_picture(display, window, screen_number, icon, HINTS_ICON_SIZE);
      hints.icon_mask = icon_bitmap(display, window, icon, HINTS_ICON_SIZE, covered);
      if (hints.icon_pixmap != None && hints.icon_mask != None)
         hints.flags |= IconPixmapHint | IconMaskHint;
   }
   XSetWMHints(display, window, &hints);
}

// The machine and process the window belongs to, so that a desktop can end
// a game that stops answering.
static void set_process(Display *display, Window window, Atom pid_atom) {
   char host[256];
   if (gethostname(host, sizeof host) != 0)
      return;
   host[sizeof host - 1] = 0;
   char *names[] = {host};
   XTextProperty machine;
   if (!XStringListToTextProperty(names, 1, &machine))
      return;
   XSetWMClientMachine(display, window, &machine);
   XFree(machine.value);
   long pid = (long)getpid();
   XChangeProperty(display, window, pid_atom, XA_CARDINAL, 32, PropModeReplace,
                   (unsigned char *)&pid, 1);
}

void set_window_identity() {
   // The port draws into a child of the window the desktop manages, wm_window.
   if (!system_driver || system_driver->id != SYSTEM_XWINDOWS || !_xwin.display || !_xwin.wm_window)
      return;
   // Xlib takes a property of 32-bit items as longs.
   const size_t count = sizeof tolvane_window_icons / sizeof tolvane_window_icons[0];
   long *items = (long *)malloc(count * sizeof *items);
   if (!items)
      return;
   for (size_t i = 0; i < count; i++)
      items[i] = (long)tolvane_window_icons[i];
   Display *display = _xwin.display;
   Window window = _xwin.wm_window;
   XLOCK();
   // Both atoms in one round trip.
   char icon_name[] = "_NET_WM_ICON", pid_name[] = "_NET_WM_PID";
   char *names[] = {icon_name, pid_name};
   Atom atoms[2];
   if (XInternAtoms(display, names, 2, False, atoms)) {
      XChangeProperty(display, window, atoms[0], XA_CARDINAL, 32, PropModeReplace,
                      (unsigned char *)items, (int)count);
      set_process(display, window, atoms[1]);
   }
   set_hints(display, window, _xwin.screen);
   XUNLOCK();
   free(items);
}

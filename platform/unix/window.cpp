// window.cpp: the window's events on X11, read on the frame loop's thread,
// and the end of the game when the X display goes away.
//
// Library internals used here (Allegro 4.4's X11 port, src/x and src/unix):
// - _unix_bg_man: the port's background thread wakes every millisecond and
//   every 10 ms runs _xwin_handle_input, which reads the window's events into
//   the library's key[], mouse_x/mouse_y/mouse_b and close-button callback.
//   disable_interrupts() raises a counter under the thread's mutex; the thread
//   then sleeps on a condition variable before its next callbacks until
//   enable_interrupts() brings the counter back to zero. Holding it stops its
//   wake-ups. It must be let go before allegro_exit: the library's shutdown
//   joins the thread, which would otherwise wait for ever.
// - _xwin_handle_input: what that thread runs. Called here instead, under the
//   same lock (XLOCK), only when XPending says events wait; it syncs with the
//   server and hands every event to the port's own handling.
// - _xwin.display, _xwin.window, _xwin.mutex: the library's connection, its
//   drawing window (a child of the top-level one) and the lock of both.
// - _xwin.mouse_warped: after the mouse is placed (install_mouse does so) the
//   port follows the pointer by relative moves, warping the X pointer to the
//   window's centre now and then, until its handler has run 25 more times;
//   then it warps the X pointer to where its own is. The player's pointer is
//   not the game's to move, and a click made at once would act elsewhere:
//   this is switched off as soon as the mode is set (window_pointer_absolute),
//   and the reads begin the port's pointer where the X pointer is, by an entry
//   into the window that the port handles as it handles any other.
// - _xwin_private_handle_input syncs with the server (every event sent so
//   far joins Xlib's queue) and then handles up to 50 queued events in one
//   go, one more when the 50th is a key release; of a key release and a
//   press with the same time in one go it drops the release (key repeat).
//   Its lock nests.
//
// The game looks at mouse_b once per frame, so a press and its release
// handled in the same read would be a click it never sees. From the start of
// the reads every event Xlib takes from the server is kept here instead of
// in its queue (a wire-to-event hook that declines to queue it). A motion
// that follows a motion takes the earlier one's place: only the latest
// place counts, so a flood of moves takes one slot however long it is. Each
// read hands the library, in order and in batches of its size, the kept
// events that the button gate lets through before the game's next look; the
// rest wait, in order, for the next read; a batch ends before a key typed in
// another keyboard group than its first key, and the library's key table is
// made to follow that group before it reads the batch (key_groups). Should
// other events fill the store all the same, it goes back to Xlib whole and
// events are queued as usual until the library has caught up.
//
// Xlib's default error handlers call exit(), whose handlers include the
// library's allegro_exit, which waits for the lock that the failing call
// holds: the game would hang. Ours write one line and leave with _exit(1).
#include "platform/window.h"
#include "platform/button_gate.h"
#include "platform/clock.h"
#include "platform/unix/key_groups.h"
#include <allegro.h>
#include <xalleg.h>
#include <X11/Xlibint.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// How often a request that changes nothing but fails once the window is gone
// goes to the server: a window destroyed while no frame is being sent is
// noticed within a quarter of a second.
static const long long CHECK_NANOS = 250000000LL;

static int held;
static long long next_check;

// The most events the library handles in one call.
static const int LIBRARY_BATCH = 50;

// Events taken from the server and not yet handed to the library, oldest
// first. Motions fold, so only other events fill it: keys, buttons, redraws.
enum { KEPT_CAPACITY = 1 << 16 };
static XEvent *kept_store;
static int kept_first, kept_count, kept_room;
static int keeping; // new events go to kept, not to Xlib's queue

// The most kept events one read looks at for its cut.
enum { READ_WINDOW = 4096 };

typedef Bool (*WIRE_TO_EVENT)(Display *, XEvent *, xEvent *);
static WIRE_TO_EVENT xlib_wire_to_event[GenericEvent];

static void write_error(const char *text) {
   size_t left = strlen(text);
   while (left > 0) {
      ssize_t n = write(2, text, left);
      if (n <= 0)
         return;
      text += n;
      left -= (size_t)n;
   }
}

static void display_lost(const char *why) {
   write_error("Display lost: ");
   write_error(why);
   write_error("\n");
   _exit(1);
}

// While the shared memory check runs, the errors of its MIT-SHM requests
// are its answer: the server refused the segment.
static int shm_major, shm_checking, shm_refused;

// Xlib's XErrorHandler type fixes the event's pointer as non-const.
// cppcheck-suppress constParameterCallback
static int on_x_error(Display *, XErrorEvent *error) {
   if (shm_checking && error->request_code == shm_major) {
      shm_refused = 1;
      return 0;
   }
   if (error->error_code == BadWindow || error->error_code == BadDrawable)
      display_lost("the game's window was destroyed.");
   display_lost("the X server refused a request.");
   return 0;
}

static int on_x_io_error(Display *) {
   display_lost("the connection to the X server broke.");
   return 0;
}

void window_watch_display() {
   XSetErrorHandler(on_x_error);
   XSetIOErrorHandler(on_x_io_error);
}

// Room for one more kept event; false when the store is full.
static int kept_grow() {
   if (kept_first + kept_count < kept_room)
      return 1;
   if (kept_first > 0) {
      memmove(kept_store, kept_store + kept_first, (size_t)kept_count * sizeof *kept_store);
      kept_first = 0;
      if (kept_count < kept_room)
         return 1;
   }
   if (kept_room >= KEPT_CAPACITY)
      return 0;
   int room = kept_room ? 2 * kept_room : 256;
   XEvent *bigger = (XEvent *)realloc(kept_store, (size_t)room * sizeof *kept_store);
   if (!bigger)
      return 0;
   kept_store = bigger;
   kept_room = room;
   return 1;
}

// Whether a new event can take the place of the last kept one. Not while
// the port follows the pointer by relative moves: it warps the pointer
// between them and counts each move from the one before.
static int folds(const XEvent &event) {
   if (event.type != MotionNotify || kept_count == 0 || _xwin.mouse_warped)
      return 0;
   const XEvent &last = kept_store[kept_first + kept_count - 1];
   return last.type == MotionNotify && last.xmotion.window == event.xmotion.window;
}

// The button of a press or release that changes mouse_b; 0 for other events
// and the wheel.
static int held_button(const XEvent &event) {
   if (event.type != ButtonPress && event.type != ButtonRelease)
      return 0;
   unsigned button = event.xbutton.button;
   return button <= Button3 || button == 8 || button == 9 ? (int)button : 0;
}

// The buttons down after the events taken from the server so far.
static unsigned buttons_down;

static int keep(const XEvent &event) {
   if (!kept_grow()) {
      keeping = 0;
      return 0;
   }
   kept_store[kept_first + kept_count++] = event;
   return 1;
}

static Bool keep_event(Display *display, XEvent *event, xEvent *wire) {
   if (!xlib_wire_to_event[wire->u.u.type & 0x7f](display, event, wire))
      return False;
   int b = held_button(*event);
   unsigned bit = b ? 1u << b : 0;
   int pressed_again = event->type == ButtonPress && (buttons_down & bit);
   if (event->type == ButtonPress)
      buttons_down |= bit;
   else if (event->type == ButtonRelease)
      buttons_down &= ~bit;
   if (!keeping)
      return True;
   if (folds(*event)) {
      kept_store[kept_first + kept_count - 1] = *event;
      return False;
   }
   // A press of a button that is down already: its release went elsewhere,
   // as when the window was unmapped with the button held. The release goes
   // first, or the press would change nothing and the click be lost.
   if (pressed_again) {
      XEvent release = *event;
      release.type = ButtonRelease;
      if (!keep(release))
         return True;
   }
   return keep(*event) ? False : True;
}

// Core event types, those the library handles.
static void hook_events(int on) {
   for (int type = KeyPress; type < GenericEvent; type++) {
      if (on)
         xlib_wire_to_event[type] = XESetWireToEvent(_xwin.display, type, keep_event);
      else if (xlib_wire_to_event[type])
         XESetWireToEvent(_xwin.display, type, xlib_wire_to_event[type]);
   }
}

// Puts the oldest n kept events at the front of Xlib's queue, in order.
static void give_back(int n) {
   for (int i = n - 1; i >= 0; i--)
      XPutBackEvent(_xwin.display, &kept_store[kept_first + i]);
   kept_count -= n;
   kept_first = kept_count ? kept_first + n : 0;
}

static BUTTON_GATE gate;

// How many kept events the library may handle before the game's next look.
static int take_length() {
   static int buttons[READ_WINDOW];
   int n = kept_count < READ_WINDOW ? kept_count : READ_WINDOW;
   for (int i = 0; i < n; i++)
      buttons[i] = held_button(kept_store[kept_first + i]);
   int take = button_gate_take(&gate, buttons, n);
   // A key release and the press of a repeat stay together.
   if (take > 0 && take < kept_count && kept_store[kept_first + take - 1].type == KeyRelease)
      take++;
   return take;
}

// The XKB group a key event was typed in, or -1 for any other event.
static int key_group(const XEvent &event) {
   if (event.type != KeyPress && event.type != KeyRelease)
      return -1;
   return (int)XkbGroupForCoreState(event.xkey.state);
}

// How many of the first n kept events go before a key event of another
// group than the first key event's among them, whose group goes in *group
// (-1 when none is a key event): the library reads all of one call's keys
// through one table.
static int one_group(int n, int *group) {
   *group = -1;
   for (int i = 0; i < n; i++) {
      int g = key_group(kept_store[kept_first + i]);
      if (g < 0)
         continue;
      if (*group < 0)
         *group = g;
      else if (g != *group)
         return i;
   }
   return n;
}

// Puts the next batch of at most *left kept events into Xlib's queue for one
// call of the library's handler, with the key group of its key events in
// *group (-1: none, or not known); how many wait there.
static int hand_over(int *left, int *group) {
   *group = -1;
   if (!keeping) {
      give_back(kept_count);
      *left = 0;
      // Once the library can take the whole queue in one go, keep again.
      if (XEventsQueued(_xwin.display, QueuedAlready) <= LIBRARY_BATCH)
         keeping = 1;
   } else if (*left > 0) {
      int n = *left;
      if (n > LIBRARY_BATCH) {
         n = LIBRARY_BATCH;
         // As the library does: one more when the last is a key release.
         if (kept_store[kept_first + n - 1].type == KeyRelease)
            n++;
      }
      n = one_group(n, group);
      give_back(n);
      *left -= n;
   }
   return XEventsQueued(_xwin.display, QueuedAlready);
}

static int x11_window() {
   return system_driver && system_driver->id == SYSTEM_XWINDOWS && _xwin.display;
}

// The port follows absolute places from now on; when the X pointer lies in
// the window, an entry at its place goes first in the queue.
static void pointer_as_it_is() {
   _xwin.mouse_warped = 0;
   Window root, child;
   int root_x, root_y, x, y;
   unsigned state;
   if (!XQueryPointer(_xwin.display, _xwin.window, &root, &child, &root_x, &root_y, &x, &y,
                      &state) ||
       x < 0 || y < 0 || x >= _xwin.window_width || y >= _xwin.window_height)
      return;
   XEvent enter;
   memset(&enter, 0, sizeof enter);
   enter.xcrossing.type = EnterNotify;
   enter.xcrossing.display = _xwin.display;
   enter.xcrossing.window = _xwin.window;
   enter.xcrossing.root = root;
   enter.xcrossing.time = CurrentTime;
   enter.xcrossing.x = x;
   enter.xcrossing.y = y;
   enter.xcrossing.x_root = root_x;
   enter.xcrossing.y_root = root_y;
   enter.xcrossing.mode = NotifyNormal;
   enter.xcrossing.detail = NotifyAncestor;
   enter.xcrossing.same_screen = True;
   enter.xcrossing.state = state;
   XPutBackEvent(_xwin.display, &enter);
}

// A pattern in a segment the game made, put by the server into a pixmap
// and read back: not there when the server refused the segment, or attached
// another one of the same number (the game in an IPC namespace of its own).
static int shared_pixel_seen(Display *display, XImage *image, XShmSegmentInfo *info) {
   int number = DefaultScreen(display);
   unsigned depth = (unsigned)DefaultDepth(display, number);
   unsigned long pattern = 0x5a3c96UL & (depth >= 32 ? ~0UL : (1UL << depth) - 1);
   XPutPixel(image, 0, 0, pattern);
   shm_checking = 1;
   shm_refused = 0;
   int seen = 0;
   if (XShmAttach(display, info)) {
      Pixmap pixmap = XCreatePixmap(display, _xwin.window, 1, 1, depth);
      GC gc = XCreateGC(display, pixmap, 0, NULL);
      XSetForeground(display, gc, 0);
      XFillRectangle(display, pixmap, gc, 0, 0, 1, 1);
      XShmPutImage(display, pixmap, gc, image, 0, 0, 0, 0, 1, 1, False);
      XImage *back = XGetImage(display, pixmap, 0, 0, 1, 1, AllPlanes, ZPixmap);
      seen = back && !shm_refused && XGetPixel(back, 0, 0) == pattern;
      if (back)
         XDestroyImage(back);
      XFreeGC(display, gc);
      XFreePixmap(display, pixmap);
      XShmDetach(display, info);
      XSync(display, False);
   }
   shm_checking = 0;
   return seen;
}

// The port shares memory only where DISPLAY names a local display: this is its test.
static int display_is_local() {
   const char *name = XDisplayName(NULL);
   return !name || name[0] == ':' || strncmp(name, "unix:", 5) == 0;
}

int window_shared_memory_works() {
   // Elsewhere the check would cost six round trips for nothing.
   if (!x11_window() || !display_is_local())
      return 1;
   Display *display = _xwin.display;
   XLOCK();
   int works = 1, event, error;
   if (XQueryExtension(display, "MIT-SHM", &shm_major, &event, &error) &&
       XShmQueryExtension(display)) {
      int number = DefaultScreen(display);
      XShmSegmentInfo info;
      memset(&info, 0, sizeof info);
      XImage *image =
          XShmCreateImage(display, DefaultVisual(display, number),
                          (unsigned)DefaultDepth(display, number), ZPixmap, NULL, &info, 1, 1);
      // Where a segment cannot be made, the library goes without by itself.
      info.shmid = image
                       ? shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)image->height,
                                IPC_CREAT | 0600)
                       : -1;
      if (info.shmid != -1) {
         void *at = shmat(info.shmid, NULL, 0);
         // shmat's failure is the address -1.
         if ((intptr_t)at != -1) {
            info.shmaddr = image->data = (char *)at;
            info.readOnly = True;
            works = shared_pixel_seen(display, image, &info);
            shmdt(info.shmaddr);
         }
         shmctl(info.shmid, IPC_RMID, NULL);
      }
      if (image) {
         image->data = NULL;
         XDestroyImage(image);
      }
   }
   XUNLOCK();
   return works;
}

void window_pointer_absolute() {
   if (!x11_window())
      return;
   XLOCK();
   _xwin.mouse_warped = 0;
   XUNLOCK();
}

void window_shared_memory_release() {
   if (x11_window() && _xwin.use_shm)
      shmctl(_xwin.shminfo.shmid, IPC_RMID, NULL);
}

// The library's table of the screen pixel for each palette entry, which
// its 8-bit to 16-bit conversion reads: two ints for each entry, the pixel
// and the pixel shifted 16 to the left (src/misc/colconv.c).
extern "C" int *_colorconv_indexed_palette;

static int mask_bits(unsigned long mask) {
   int n = 0;
   for (; mask; mask >>= 1)
      n += (int)(mask & 1);
   return n;
}

static int mask_shift(unsigned long mask) {
   int n = 0;
   for (; mask && !(mask & 1); mask >>= 1)
      n++;
   return n;
}

// A palette channel (6 bits) in the visual's field of the pixel.
static int channel_pixel(int value, unsigned long mask) {
   int full = (value << 2) | (value >> 4);
   int bits = mask_bits(mask);
   // A field wider than 8 bits gets the 8 at its top.
   int field = bits <= 8 ? full >> (8 - bits) : full << (bits - 8);
   return field << mask_shift(mask);
}

// On a 15-bit TrueColor visual the port converts the 8-bit picture with
// its 16-bit table, laid out as 5-6-5 bits: every colour comes out wrong.
// The table is filled again with the visual's own pixels for the palette.
static void pixels_for_15_bits() {
   const Visual *visual = _xwin.visual;
   if (_xwin.screen_depth != 8 || _xwin.matching_formats || _xwin.fast_visual_depth != 16 ||
       !visual || visual->c_class != TrueColor || !_colorconv_indexed_palette ||
       mask_bits(visual->red_mask) + mask_bits(visual->green_mask) + mask_bits(visual->blue_mask) !=
           15)
      return;
   PALETTE palette;
   get_palette(palette);
   for (int n = 0; n < PAL_SIZE; n++) {
      int pixel = channel_pixel(palette[n].r, visual->red_mask) |
                  channel_pixel(palette[n].g, visual->green_mask) |
                  channel_pixel(palette[n].b, visual->blue_mask);
      _colorconv_indexed_palette[n] = pixel;
      _colorconv_indexed_palette[PAL_SIZE + n] = pixel << 16;
   }
}

void window_events_start() {
   if (held || !x11_window())
      return;
   static int stop_registered;
   if (!stop_registered && atexit(window_events_stop) == 0)
      stop_registered = 1;
   // Waits until the thread is outside its callbacks; it sleeps from its
   // next tick on. Never called with XLOCK held, which the thread may want.
   _unix_bg_man->disable_interrupts();
   XLOCK();
   hook_events(1);
   kept_first = kept_count = 0;
   buttons_down = 0;
   keeping = 1;
   pointer_as_it_is();
   pixels_for_15_bits();
   XUNLOCK();
   held = 1;
   next_check = steady_nanos() + CHECK_NANOS;
}

void window_rest_behind() {}

void window_input_seen() {
   button_gate_seen(&gate);
}

void window_events_read() {
   if (!held)
      return;
   XLOCK();
   long long now = steady_nanos();
   if (now >= next_check) {
      XSetWindowAttributes unchanged;
      XChangeWindowAttributes(_xwin.display, _xwin.window, 0, &unchanged);
      next_check = now + CHECK_NANOS;
   }
   // XPending sends what is buffered and reads what has arrived, without
   // waiting for the server.
   XPending(_xwin.display);
   int left = keeping ? take_length() : 0;
   // A call of the handler for each batch of what the game may see next.
   for (int call = 0; call == 0 || left > 0; call++) {
      int group;
      if (hand_over(&left, &group) == 0)
         break;
      if (group >= 0)
         key_groups_follow(group);
      _xwin_handle_input();
   }
   XUNLOCK();
}

void window_events_stop() {
   if (!held)
      return;
   held = 0;
   if (_xwin.display) {
      XLOCK();
      keeping = 0;
      give_back(kept_count);
      hook_events(0);
      XUNLOCK();
   }
   _unix_bg_man->enable_interrupts();
}

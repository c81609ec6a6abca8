// event_store.cpp: the window's events, kept from Xlib's queue and handed to
// the library where the game will see every button change.
//
// Library internals used here (Allegro 4.4's X11 port, src/x):
// - _xwin_handle_input: reads the window's events into the library's key[],
//   mouse_x/mouse_y/mouse_b and close-button callback. Called here, under
//   the port's lock (XLOCK), only when events wait.
// - _xwin_private_handle_input syncs with the server (every event sent so
//   far joins Xlib's queue) and then handles up to 50 queued events in one
//   go, one more when the 50th is a key release; of a key release and a
//   press with the same time in one go it drops the release (key repeat).
//   Its lock nests.
// - _xwin.display, _xwin.window: the port's connection and its drawing
//   window; _xwin.mouse_warped: the port follows the pointer by relative
//   moves (pointer_start.h).
//
// The game looks at mouse_b once per frame, so a press and its release
// handled in the same read would be a click it never sees. From the start of
// the reads every event Xlib takes from the server is kept here instead of
// in its queue (a wire-to-event hook that declines to queue it), after those
// already in its queue as the reads begin, in order. A motion
// that follows a motion takes the earlier one's place: only the latest
// place counts, so a flood of moves takes one slot however long it is. Each
// read hands the library, in order and in batches of its size, the kept
// events that the button gate lets through before the game's next look; the
// rest wait, in order, for the next read; a batch ends before a key typed in
// another keyboard group than its first key, and the library's key table is
// made to follow that group before it reads the batch (key_groups). Should
// other events fill the store all the same, it goes back to Xlib whole and
// events are queued as usual until the library has caught up.
#include "platform/unix/event_store.h"
#include "platform/button_gate.h"
#include "platform/unix/key_groups.h"
#include <allegro.h>
#include <xalleg.h>
#include <X11/Xlibint.h>
#include <X11/XKBlib.h>
#include <stdlib.h>
#include <string.h>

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
static int changed_button(const XEvent &event) {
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

// Keeps an event Xlib has made; False when it is kept (not for Xlib's queue).
static Bool keep_made(XEvent *event) {
   int b = changed_button(*event);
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

static Bool keep_event(Display *display, XEvent *event, xEvent *wire) {
   if (!xlib_wire_to_event[wire->u.u.type & 0x7f](display, event, wire))
      return False;
   return keep_made(event);
}

// Events Xlib queued before the hook are older than any kept from now on:
// they go first into the store, in order.
static void queued_to_kept() {
   while (XEventsQueued(_xwin.display, QueuedAlready) > 0) {
      XEvent event;
      XNextEvent(_xwin.display, &event);
      if (keep_made(&event)) {
         XPutBackEvent(_xwin.display, &event);
         return;
      }
   }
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
      buttons[i] = changed_button(kept_store[kept_first + i]);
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

void event_store_start() {
   hook_events(1);
   kept_first = kept_count = 0;
   buttons_down = 0;
   keeping = 1;
   queued_to_kept();
}

void event_store_put(const XEvent &event) {
   if (!keeping || !kept_grow()) {
      XEvent copy = event;
      XPutBackEvent(_xwin.display, &copy);
      return;
   }
   // After the events the server sent before it answered, before the later.
   int at = 0;
   while (at < kept_count && kept_store[kept_first + at].xany.serial < event.xany.serial)
      at++;
   memmove(&kept_store[kept_first + at + 1], &kept_store[kept_first + at],
           (size_t)(kept_count - at) * sizeof *kept_store);
   kept_store[kept_first + at] = event;
   kept_count++;
}

void event_store_seen() {
   button_gate_seen(&gate);
}

void event_store_hand_over() {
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
}

void event_store_stop() {
   keeping = 0;
   give_back(kept_count);
   hook_events(0);
}

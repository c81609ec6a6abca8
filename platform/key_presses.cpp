// key_presses.cpp: the keyboard driver's low-level callback counts presses between two frames.
//
// key[] is read once a frame, so a press shorter than a frame can come and
// go unseen. The driver calls keyboard_lowlevel_callback for every press and
// release (and for every repeat of a held key), from its own thread.
#include "platform/key_presses.h"
#include <allegro.h>
#include <atomic>

static std::atomic<int> presses[KEY_MAX];
static bool key_down[KEY_MAX]; // only the driver's thread uses it

static void on_key_event(int scancode) {
   int key_code = scancode & 0x7F;
   if (key_code <= 0 || key_code >= KEY_MAX)
      return;
   if (scancode & 0x80) {
      key_down[key_code] = false;
   } else if (!key_down[key_code]) {
      key_down[key_code] = true;
      presses[key_code].fetch_add(1);
   }
}

void count_key_presses() {
   keyboard_lowlevel_callback = on_key_event;
}

int take_key_presses(int scancode) {
   if (keyboard_lowlevel_callback != on_key_event)
      return -1;
   if (scancode <= 0 || scancode >= KEY_MAX)
      return 0;
   return presses[scancode].exchange(0);
}

// key_groups.cpp: the library's key table follows the active keyboard group (X11).
//
// Library internals used here (Allegro 4.4's X11 port, src/x/xkeyboard.c):
// _xwin.keycode_to_scancode, its table from X keycodes to KEY_* codes, built
// from each key's first keysym in the core mapping (the first group) when
// the keyboard is installed and on every MappingNotify; -1 for a key with no
// keysym, which it gives a code of its own when that key is first pressed.
#include "platform/unix/key_groups.h"
#include <allegro.h>
#include <string.h>
#include <xalleg.h>
#include <X11/XKBlib.h>

enum { KEYCODES = 256 };

static int base[KEYCODES];    // the library's table, for the first group
static int written[KEYCODES]; // the table as last left here
static int have_base, table_group, held_back;

// The keysym a key types in a group with no modifier, as XKB resolves it
// (a key with fewer groups wraps into its own).
static KeySym group_keysym(Display *display, int keycode, int group) {
   unsigned mods;
   KeySym sym = NoSymbol;
   if (!XkbLookupKeySym(display, (KeyCode)keycode, XkbBuildCoreState(0, group), &mods, &sym))
      return NoSymbol;
   return sym;
}

// Takes the library's table as the first group's when it made a new one: an
// entry that differs from what was left here, other than a code it gave a
// key that had none.
static void take_library_table(const int *table) {
   int rebuilt = !have_base;
   for (int k = 0; k < KEYCODES && !rebuilt; k++)
      rebuilt = table[k] != written[k] && written[k] != -1;
   if (rebuilt) {
      memcpy(base, table, sizeof base);
      have_base = 1;
      table_group = 0;
      held_back = 0;
   } else {
      for (int k = 0; k < KEYCODES; k++)
         if (written[k] == -1 && table[k] != -1)
            base[k] = table[k];
   }
   memcpy(written, table, sizeof written);
}

void key_groups_follow(int group) {
   if (!system_driver || system_driver->id != SYSTEM_XWINDOWS || !_xwin.display)
      return;
   int *table = _xwin.keycode_to_scancode;
   take_library_table(table);
   if (group == table_group && !held_back)
      return;
   Display *display = _xwin.display;
   int min_keycode, max_keycode;
   XDisplayKeycodes(display, &min_keycode, &max_keycode);
   // What each key types in the first group.
   static KeySym first_sym[KEYCODES];
   for (int k = min_keycode; k <= max_keycode && k < KEYCODES; k++)
      first_sym[k] = group_keysym(display, k, 0);
   held_back = 0;
   for (int k = min_keycode; k <= max_keycode && k < KEYCODES; k++) {
      KeySym sym = group == 0 ? first_sym[k] : group_keysym(display, k, group);
      // The code of the first key that types the same in the first group.
      int wanted = base[k];
      for (int j = min_keycode; sym != NoSymbol && j <= max_keycode && j < KEYCODES; j++)
         if (first_sym[j] == sym) {
            wanted = base[j];
            break;
         }
      // A key down keeps its code, or its release would let go of another.
      if (table[k] != wanted && table[k] > 0 && table[k] < KEY_MAX && key[table[k]]) {
         held_back = 1;
         continue;
      }
      table[k] = wanted;
   }
   table_group = group;
   memcpy(written, table, sizeof written);
}

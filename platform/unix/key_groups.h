// key_groups.h: the library's key table follows the active keyboard group (X11).
#pragma once

// Before the library handles key events typed in this XKB group (0 to 3):
// each keycode gets the KEY_* code of the key that types the same in the
// first group, so that the key that types "a" is KEY_A whichever layout is
// active. The X11 port builds its table from the first group alone, and
// again from it on a keymap change, which this then follows too. A key held
// down keeps its code until it is let go. Call with the library's lock held.
void key_groups_follow(int group);

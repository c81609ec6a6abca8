// key_presses.h: every press of a key counted, however short, from the keyboard driver's events.
#pragma once

// From now on counts the presses of every key as the driver reports them; a
// key held down counts once, whatever it repeats. Call after install_keyboard.
void count_key_presses();

// The presses of the key (a KEY_* scancode) since the last call, or -1 when
// nothing counts them (no keyboard driver, as in the headless tests).
int take_key_presses(int scancode);

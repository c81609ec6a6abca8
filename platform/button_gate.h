// button_gate.h: a gate on the input events waiting, which lets through what
// may be handled before the game next looks at the mouse buttons, so that it
// sees every button change.
//
// The game reads the button state once a frame. A press and its release
// handled between two looks would be a click it never sees, and a press
// handled together with the moves that follow it would be seen where the
// pointer went, not where it was pressed. No operating system in here: the
// window code of each port says which of its events change which button.
#pragma once

// The gate: the buttons, as bits (1 << button), whose change was handled since the
// game last looked.
struct BUTTON_GATE {
   unsigned changed;
};

// The game has looked at the buttons: every change handled so far was seen.
void button_gate_seen(BUTTON_GATE *gate);

// Of n events in the order they came, where buttons[i] is the button (1..31)
// whose state event i changes, or 0 for an event that changes none: how many,
// from the oldest, may be handled now: at most one button change a look, so
// that the game sees every state the buttons pass through. That is all of
// them, cut before a change when one was handled since the last look, and
// just after a change that a later change follows (a press is seen where it
// was made, not where the pointer went after it). Those taken count as
// handled.
int button_gate_take(BUTTON_GATE *gate, const int *buttons, int n);

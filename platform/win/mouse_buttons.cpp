// mouse_buttons.cpp (Windows): the mouse driver's button events, handed on
// from the frame loop.
//
// The library's input thread handles DirectInput's buffered mouse events as
// they come, so a press and its release between two frames would be a click
// the game never sees. The library's driver (as patched by
// scripts/windows-allegro-patches/05-*) keeps button events waiting while
// asked, and the frame loop hands them on here, as the X11 port does with
// its events: the button gate (button_gate.h) says how many may go before
// the game's next look.
//
// The pointer's place is read when DirectInput signals a move, which Wine 10
// does before the cursor has moved: the place read is the old one and stays
// until the next move. So each read also has the driver look where the
// cursor is now.
#include "platform/win/mouse_buttons.h"
#include "platform/button_gate.h"

extern "C" {
void _al_win_mouse_keep_buttons(int on);
int _al_win_mouse_hand_buttons(int (*take)(void *data, const int *buttons, int n), void *data);
void _al_win_mouse_follow(void);
}

// Used on the frame loop's thread only; take_buttons runs there too, under
// the driver's lock.
static BUTTON_GATE gate;

static int take_buttons(void *data, const int *buttons, int n) {
   return button_gate_take(static_cast<BUTTON_GATE *>(data), buttons, n);
}

void mouse_buttons_start() {
   button_gate_seen(&gate);
   _al_win_mouse_keep_buttons(1);
}

void mouse_buttons_seen() {
   button_gate_seen(&gate);
}

void mouse_buttons_read() {
   _al_win_mouse_hand_buttons(take_buttons, &gate);
   _al_win_mouse_follow();
}

void mouse_buttons_stop() {
   _al_win_mouse_keep_buttons(0);
}

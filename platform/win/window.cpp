// window.cpp (Windows): the library's own thread reads the window's events,
// and a lost X display is no matter here. What is left is the mouse buttons.
//
// The library's input thread handles DirectInput's buffered mouse events as
// they come, so a press and its release between two frames would be a click
// the game never sees. The library's driver (as patched by
// scripts/windows-allegro) keeps button events waiting while asked, and the
// frame loop hands them on here, as the X11 port does with its events:
// the button gate (button_gate.h) says how many may go before the game's next look.
//
// The pointer's place is read when DirectInput signals a move, which Wine 10
// does before the cursor has moved: the place read is the old one and stays
// until the next move. So each read also has the driver look where the
// cursor is now.
//
// Behind another window the library's default switch mode holds the frame
// loop in its next drawing until the window is in front again, and so a
// close request (from the taskbar, or at log-off) waited too. The game keeps
// running there instead (SWITCH_BACKGROUND), but between frames it waits
// until the window comes to the front, is asked to close, or a quarter of a
// second has gone by (for Ctrl-C, whose flag the frame loop reads): input
// reaches it only in front, and it draws nothing there.
#include "platform/window.h"
#include "platform/button_gate.h"
#include <allegro.h>
#include <winalleg.h>
#include <atomic>
#include <stdlib.h>

extern "C" {
void _al_win_mouse_keep_buttons(int on);
int _al_win_mouse_hand_buttons(int (*take)(void *data, const int *buttons, int n), void *data);
void _al_win_mouse_follow(void);
}

// Used on the frame loop's thread only; take_buttons runs there too, under
// the driver's lock.
static BUTTON_GATE gate;
static int keeping;

// Set by the window thread: in the background, asked to close, and the
// event that ends a wait there.
static std::atomic<int> behind{0}, closing{0};
static HANDLE wake;
enum { BEHIND_WAIT_MS = 250 };

static void on_switch_out() {
   behind.store(1);
}

static void on_switch_in() {
   behind.store(0);
   SetEvent(wake);
}

// Every message of the window before the library handles it as ever.
static int on_message(HWND, UINT message, WPARAM, LPARAM, int *) {
   if (message == WM_CLOSE) {
      closing.store(1);
      SetEvent(wake);
   }
   return 1;
}

// The library's switch callbacks run only in a mode that keeps the program
// going in the background; setting the mode forgets those set before.
static void run_in_background() {
   if (!wake)
      wake = CreateEventW(NULL, FALSE, FALSE, NULL);
   if (!wake || set_display_switch_mode(SWITCH_BACKGROUND) != 0)
      return;
   set_display_switch_callback(SWITCH_OUT, on_switch_out);
   set_display_switch_callback(SWITCH_IN, on_switch_in);
   win_set_msg_pre_proc(on_message);
}

static int take_buttons(void *data, const int *buttons, int n) {
   return button_gate_take(static_cast<BUTTON_GATE *>(data), buttons, n);
}

void window_watch_display() {}

int window_shared_memory_works() {
   return 1;
}

void window_shared_memory_release() {}
void window_pointer_absolute() {}

void window_events_start() {
   if (keeping)
      return;
   static int stop_registered;
   if (!stop_registered && atexit(window_events_stop) == 0)
      stop_registered = 1;
   button_gate_seen(&gate);
   _al_win_mouse_keep_buttons(1);
   keeping = 1;
   run_in_background();
}

void window_rest_behind() {
   // The library sets the game's close flag after this thread has woken:
   // once asked to close, frames no longer wait here.
   if (keeping && wake && behind.load() && !closing.load())
      WaitForSingleObject(wake, BEHIND_WAIT_MS);
}

void window_input_seen() {
   button_gate_seen(&gate);
}

void window_events_read() {
   if (!keeping)
      return;
   _al_win_mouse_hand_buttons(take_buttons, &gate);
   _al_win_mouse_follow();
}

void window_events_stop() {
   if (!keeping)
      return;
   keeping = 0;
   win_set_msg_pre_proc(NULL);
   _al_win_mouse_keep_buttons(0);
}

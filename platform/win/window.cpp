// window.cpp (Windows): the library's own thread reads the window's events,
// and a lost X display is no matter here. What is left is the mouse buttons
// (mouse_buttons.cpp).
//
// Behind another window the library's default switch mode holds the frame
// loop in its next drawing until the window is in front again, and so a
// close request (from the taskbar, or at log-off) waited too. The game keeps
// running there instead (SWITCH_BACKGROUND), but between frames it waits
// until the window comes to the front, is asked to close, or a quarter of a
// second has gone by (for Ctrl-C, whose flag the frame loop reads): input
// reaches it only in front, and it draws nothing there.
#include "platform/window.h"
#include "platform/win/mouse_buttons.h"
#include <allegro.h>
#include <winalleg.h>
#include <atomic>
#include <stdlib.h>

// Used on the frame loop's thread only.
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
   mouse_buttons_start();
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
   mouse_buttons_seen();
}

void window_events_read() {
   if (!keeping)
      return;
   mouse_buttons_read();
}

void window_events_stop() {
   if (!keeping)
      return;
   keeping = 0;
   win_set_msg_pre_proc(NULL);
   mouse_buttons_stop();
}

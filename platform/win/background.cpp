// background.cpp (Windows): the game behind another window keeps running,
// and rests between frames.
//
// Behind another window the library's default switch mode holds the frame
// loop in its next drawing until the window is in front again, and so a
// close request (from the taskbar, or at log-off) waited too. The game keeps
// running there instead (SWITCH_BACKGROUND), but between frames it waits
// until the window comes to the front, is asked to close, or a quarter of a
// second has gone by (for Ctrl-C, whose flag the frame loop reads): input
// reaches it only in front, and it draws nothing there.
#include "platform/win/background.h"
#include <allegro.h>
#include <winalleg.h>
#include <atomic>

// Set by the window thread: in the background, asked to close, and the
// event that ends a wait there.
static std::atomic<int> behind{0}, closing{0};
static HANDLE wake;
static int running;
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
void background_start() {
   running = 1;
   if (!wake)
      wake = CreateEventW(NULL, FALSE, FALSE, NULL);
   if (!wake || set_display_switch_mode(SWITCH_BACKGROUND) != 0)
      return;
   set_display_switch_callback(SWITCH_OUT, on_switch_out);
   set_display_switch_callback(SWITCH_IN, on_switch_in);
   win_set_msg_pre_proc(on_message);
}

void background_rest() {
   // The library sets the game's close flag after this thread has woken:
   // once asked to close, frames no longer wait here.
   if (running && wake && behind.load() && !closing.load())
      WaitForSingleObject(wake, BEHIND_WAIT_MS);
}

void background_stop() {
   running = 0;
   win_set_msg_pre_proc(NULL);
}

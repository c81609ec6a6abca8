// wine_session.h: what the Wine tests add to the e2e session: the prefix's
// server, the Windows program's options, and the open message boxes.
#pragma once
#include "x11_session.h"
#include <map>
#include <stdint.h>
#include <string>
#include <vector>

// Ends the prefix's Wine server and every Windows process it runs, and waits
// until they are gone. A server left from the last test, whose desktop process
// went with that test's display, can leave the next game without a window.
void stop_wine();

// The Windows program (the packed one unless told) in a fresh folder prepared
// as data says, under the tests' prefix.
GAME_OPTIONS windows_options(int data, const char *program = WINE_PACKAGE "/tolvane.exe");

// The open message boxes of the prefix, "caption|text" a line, read by a
// Windows helper on the session's display.
std::string message_boxes(const X11_SESSION *session);

// replace_file.exe in a folder, in the prefix on the session's display: it
// swaps real.dat and cut.dat over data.dat until a file "stop" appears there.
struct SWAPPER {
   pid_t pid = -1;
   int output = -1; // what it prints
};
bool start_replace_file(const X11_SESSION *session, const std::string &folder, SWAPPER *swapper);
// Makes "stop", reads the count it prints then ("replaced N refused M") for at
// most ten seconds, and ends the prefix's processes, the swapper with them.
std::string stop_replace_file(SWAPPER *swapper, const std::string &folder);

// Closes a message box as a window manager's close button does, once the box
// has drawn itself (before that, Wine may not yet act on the request), and
// waits for the game to end; false when it does not.
bool close_message_box(X11_SESSION *session, X_WINDOW box);

// The icons a window carries for taskbars and window switchers
// (_NET_WM_ICON), which Wine makes of the program's: each size's pixels as
// 0xAARRGGBB, row by row.
std::map<int, std::vector<uint32_t>> window_icons(X11_SESSION *session, X_WINDOW window);

// Starts openbox on the session's display and waits until it manages
// windows; false when it is missing (WINE_WINDOW_MANAGER empty) or does not
// come up. session_stop ends it.
bool start_window_manager(X11_SESSION *session);

// The window that has the window manager's focus (_NET_ACTIVE_WINDOW), 0
// when none or no window manager.
X_WINDOW active_window(const X11_SESSION *session);

// Has a Windows helper ask the game's window to close as a taskbar's Close
// does, without making it active: "behind" or "in front" for where it was.
// Only that answer when only_look.
std::string close_from_taskbar(const X11_SESSION *session, bool only_look = false);

// A window (over the whole screen unless placed) that the window manager
// makes active; 0 when it does not within a generous bound.
X_WINDOW cover_window(X11_SESSION *session, int x = 0, int y = 0, int w = 800, int h = 600);

// Closes a window cover_window made.
void close_cover(X11_SESSION *session, X_WINDOW cover);

// x11_session.h: the real game in a private Xvfb, played through xdotool and watched through Xlib.
#pragma once
#include "support/exit_status.h"
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// What the game finds in its folder as data.dat.
enum {
   DATA_REAL,           // a copy of the built archive
   DATA_MISSING,        // no file at all
   DATA_EMPTY,          // a file of length 0
   DATA_TRUNCATED,      // the first half of the built archive
   DATA_OTHER_PASSWORD, // the built archive's contents under another password
   DATA_DIRECTORY,      // a folder named data.dat
   DATA_UNREADABLE,     // the built archive without read permission (the game runs as
                        // nobody when the tests run as root)
   DATA_FONT_AS_BITMAP, // the built archive with the body font's type changed to a bitmap's
};

// The password of DATA_OTHER_PASSWORD.
extern const char E2E_OTHER_PASSWORD[];

// An X11 window id; Xlib itself stays out of the tests, whose names it would clash with.
typedef unsigned long X_WINDOW;
struct _XDisplay;

struct GAME_OPTIONS {
   int data = DATA_REAL;
   long fixed_time = 0;              // start time the game sees through time(); 0 = the real clock
   bool stand_in_xmessage = false;   // messages are recorded instead of shown
                                     // (tests/support/stand_in/xmessage)
   bool no_display = false;          // started without DISPLAY
   std::string display;              // DISPLAY for the game; empty: the session's
   bool stdout_closed_pipe = false;  // standard output a pipe that nobody reads any more
   std::string folder;               // start in this folder as it is (the caller's) instead
   std::string binary;               // the game program; empty: the built one
   std::string home;                 // HOME for the game; empty: the test's own
   std::vector<std::string> wrapper; // a command that runs the game, e.g. strace and its options
   std::vector<std::string> environment; // NAME=value, set for the game after the rest
   // Standard output and error as files that hold this many bytes already
   // and are opened for appending (0: fresh files).
   long stdout_held = 0, stderr_held = 0;
   // The Windows program (tolvane.exe) to copy into the folder and run under
   // Wine with this prefix instead of the Linux program.
   std::string windows_program, wine_prefix;
};

// A window picture as 8 bits per channel, row by row.
struct WINDOW_PICTURE {
   int w = 0, h = 0;
   std::vector<unsigned char> rgb;
   const unsigned char *at(int x, int y) const { return &rgb[(size_t)(y * w + x) * 3]; }
};

// One test's display, game folder and game process. Everything started is
// stopped by session_stop, which the destructor calls, so a failing test
// leaves nothing behind.
struct X11_SESSION {
   pid_t xvfb_pid = -1;
   pid_t window_manager_pid = -1; // started by the test, ended with the display
   pid_t proxy_pid = -1;          // the slow link, when one was started
   int proxy_out = -1;            // its standard output, while a hold is to come
   int screen_depth = 24;         // of the display session_start starts
   int display_number = -1;
   struct _XDisplay *display = nullptr;
   std::string folder;      // the game's current directory
   bool own_folder = false; // made by game_start, removed with the game
   pid_t game_pid = -1;
   int game_status = -1; // wait status once the game has ended
   X_WINDOW game_window = 0;
   std::string test_name; // prefix of the screenshots
   ~X11_SESSION();
};

// unshare with these options (--ipc, --mount ...) as this user can run it:
// a user other than root gets a user namespace of its own first.
std::vector<std::string> unshare_command(const std::vector<std::string> &options);
// Whether the wrapper can start a program here (it runs /bin/true under it);
// when not, why has the command and what it said. A test whose wrapper needs
// what this machine cannot give skips with that.
bool wrapper_runs(const std::vector<std::string> &wrapper, std::string *why);

// Starts Xvfb on a free display and connects to it; false on failure or timeout.
bool session_start(X11_SESSION *session);
void session_stop(X11_SESSION *session);

// A slow link to the session's display (tests/e2e/delay_proxy): every byte
// held delay_ms in each direction. Gives the DISPLAY that reaches the display
// through it, a TCP one as a remote display's; false when it did not start.
bool slow_link_start(X11_SESSION *session, int delay_ms, std::string *display);
// The same link without the delay that holds the answer to the game's first
// QueryPointer, and all that follows it, until a MotionNotify follows it.
bool held_link_start(X11_SESSION *session, std::string *display);
// Waits (bounded) until the held link holds that answer.
bool link_held(const X11_SESSION *session, int timeout_ms);

// Starts the game in a fresh folder prepared as the options say.
bool game_start(X11_SESSION *session, const GAME_OPTIONS &options);
// Waits for the game to end; false on timeout. The wait status is in game_status.
bool game_wait_exit(X11_SESSION *session, int timeout_ms);
// Waits for the game process to end without reaping it or ending what it
// started, which stays to be looked at until game_wait_exit.
bool game_wait_ended(X11_SESSION *session, int timeout_ms);
// Ends the game if it still runs, with whatever it started, and removes its
// folder; the display stays for the next game.
void game_stop(X11_SESSION *session);
// The processes other than the game in the game's process group: what it started.
int game_group_others(const X11_SESSION *session);
bool game_running(X11_SESSION *session);
// What a game that does not end is doing, for messages: the program its
// process runs and, for each thread, its state and the kernel function it
// waits in.
std::string game_threads(const X11_SESSION *session);
// A signal mask of /proc/PID/status (field "SigBlk", "SigIgn", "SigCgt"), 0
// where it cannot be read.
unsigned long long process_signal_mask(pid_t pid, const char *field);

// A viewable top-level window with exactly this name, searched until the
// timeout; 0 if none appears.
X_WINDOW find_window(X11_SESSION *session, const char *name, int timeout_ms);
// Every viewable window with exactly this name, now.
std::vector<X_WINDOW> find_windows(X11_SESSION *session, const char *name);
// Waits for the game's window "Tolvane" and remembers it.
bool wait_game_window(X11_SESSION *session, int timeout_ms);
int window_width(X11_SESSION *session, X_WINDOW window);
// Where the window's top-left pixel lies on the screen.
void window_origin(X11_SESSION *session, X_WINDOW window, int *x, int *y);
int window_height(X11_SESSION *session, X_WINDOW window);
// The window's pixels, read with XGetImage.
bool window_picture(X11_SESSION *session, X_WINDOW window, WINDOW_PICTURE *picture);
// What a check finds wrong in a picture: 0 for nothing, else how many pixels
// (or mismatches of any kind).
typedef std::function<int(const WINDOW_PICTURE &)> PICTURE_CHECK;
// Reads the window's picture every pause_ms until the check finds nothing
// wrong in it or timeout_ms have gone by: the check's last answer, -1 when no
// picture could be read. The last picture read is left in *last when given.
int wait_for_picture(X11_SESSION *session, X_WINDOW window, int timeout_ms,
                     const PICTURE_CHECK &check, WINDOW_PICTURE *last = nullptr, int pause_ms = 10);
// What the window manager's close button sends: WM_DELETE_WINDOW.
void send_close_request(X11_SESSION *session, X_WINDOW window);

// Input through xdotool, at pixels of the game's window (the Linux program's
// lies at 0, 0 on the screen, Wine centres its window).
// A click moves, holds the left button until the game has acted on the press,
// lets go and waits until it has acted on the release (or has ended).
bool click_at(X11_SESSION *session, int x, int y);
// A tap moves, then presses the left button and lets go at once, all sent
// together; it does not wait for the game.
bool tap_at(X11_SESSION *session, int x, int y);
// count taps at (x, y), all sent at once: the game sees each press and
// release in a frame of its own.
bool taps_at(X11_SESSION *session, int x, int y, int count);
// Nudges the pointer at (x, y) a pixel and back, each time waiting (at most
// SETTLE_TIMEOUT_MS) until the game draws it there: then the game has run a
// whole frame with the pointer there and the buttons and keys as they are.
// True at once once the game has ended.
enum { SETTLE_TIMEOUT_MS = 30000 };
bool pointer_settled(X11_SESSION *session, int x, int y);
bool move_pointer(X11_SESSION *session, int x, int y);
// The left button alone, for presses held while the test looks at the window.
bool left_button(const X11_SESSION *session, bool down);
bool press_key(const X11_SESSION *session, const char *key_name);
// Keyboard layouts for the session's display, one group each, as
// `setxkbmap -layout us,fr` gives them; the first group is active.
bool set_keyboard_layouts(const X11_SESSION *session, const char *layouts);
// Makes a keyboard group (0 for the first) the active one, as a layout
// switch does.
bool lock_keyboard_group(X11_SESSION *session, int group);
// A key pressed and let go by its keycode, typed in the active group as a
// keyboard's is (XTest; xdotool would type it in the first group).
bool press_keycode(X11_SESSION *session, int keycode);
// The key that types a keysym (by name: "a") in a group with no modifier;
// 0 when no key does.
int keycode_typing(X11_SESSION *session, const char *keysym_name, int group);
// A tool (its program and arguments) run on the session's display and waited
// for, at most 30 s; true when it succeeds. When not, the command, how it
// ended and what it wrote to standard error go to the test's standard error.
bool run_tool(const X11_SESSION *session, const std::vector<std::string> &args);
// xdotool with these arguments, as run_tool runs it.
bool xdotool(const X11_SESSION *session, const std::vector<std::string> &args);

// Saves the game window as E2E_SHOT_DIR/<test name>-<moment>.png.
void screenshot(const X11_SESSION *session, const char *moment);

// The text of a file, empty if it cannot be read.
std::string read_text_file(const std::string &path);
// Waits, at most timeout_ms, until the stand-in xmessage has recorded its
// arguments (which go to *args) or the game has ended; false when neither.
bool wait_message(X11_SESSION *session, int timeout_ms, std::string *args);
// Lets the stand-in xmessage end, as a player closing the message; false
// when it cannot be told.
bool release_message(const X11_SESSION *session);
// The monotonic clock, the tests' one: nanoseconds, and milliseconds.
long long now_ns();
long now_ms();
// Sleeps; for the random moments at which fault tests strike, never to wait
// for the game.
void sleep_ms(int ms);
// Asks done() every pause_ms until it says yes or timeout_ms have gone by;
// its last answer. A bound on a wait, never a measure of the game.
bool wait_until(int timeout_ms, int pause_ms, const std::function<bool()> &done);

// Ends the display server at once, as a crash would, once the session's own
// connection is closed.
void kill_display_server(X11_SESSION *session);
// Where the X pointer is, in screen pixels; false when it cannot be asked.
bool pointer_position(X11_SESSION *session, int *x, int *y);

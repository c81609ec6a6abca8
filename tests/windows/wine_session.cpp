// wine_session.cpp: the Wine tests' server, options, helpers and message boxes.
#include "wine_session.h"
#include "session_parts.h"
#include "support/test_archive.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

// Drives what surrounds the game in a Wine test: shell commands that end the prefix's server,
// helper programs whose printed text comes back as strings, and Xlib calls that read or make
// windows on the session's display. The helpers share helper_command, which ties them to
// WINE_PREFIX and that display, and active_window, cover_window and start_window_manager all rest
// on root_window_property. A window manager has to be running before cover_window can succeed, as
// it waits for the active window. In stop_wine, -k ends the server and -w then waits until it has
// gone.
void stop_wine() {
   const std::string env = std::string("WINEPREFIX='") + WINE_PREFIX + "' '" + WINE_SERVER + "'";
   std::string kill_command = env + " -k 2>/dev/null";
   std::string wait_command = env + " -w 2>/dev/null";
   if (system(kill_command.c_str()) != -1 && system(wait_command.c_str()) != -1)
      return;
}

GAME_OPTIONS windows_options(int data, const char *program) {
   GAME_OPTIONS options;
   options.data = data;
   options.windows_program = program;
   options.wine_prefix = WINE_PREFIX;
   return options;
}

// A Windows helper run in the prefix on the session's display.
static CHILD_COMMAND helper_command(const X11_SESSION *session,
                                    const std::vector<std::string> &args) {
   CHILD_COMMAND helper = wine_command(WINE_PREFIX, args);
   child_env(&helper, "DISPLAY", display_name(session).c_str());
   return helper;
}

// What a Windows helper prints; a helper that does not end within a generous
// bound is killed, and what it printed counts.
static std::string helper_output(const X11_SESSION *session, const std::vector<std::string> &args) {
   CHILD_COMMAND helper = helper_command(session, args);
   std::string why, text;
   // The result and the reason are dropped, so a helper that failed and one that had nothing to
   // say both give an empty string.
   run_child(&helper, 60000, &why, &text);
   return text;
}

std::string message_boxes(const X11_SESSION *session) {
   return helper_output(session, {WINE_MESSAGE_BOX_TEXT});
}

// The pipe's ends are closed on exec: the game does not hold it open.
bool start_replace_file(const X11_SESSION *session, const std::string &folder, SWAPPER *swapper) {
   CHILD_COMMAND command =
       helper_command(session, {WINE_REPLACE_FILE, "real.dat", "cut.dat", "data.dat"});
   swapper->pid = start_child(&command, folder, &swapper->output);
   return swapper->pid > 0;
}

std::string stop_replace_file(SWAPPER *swapper, const std::string &folder) {
   // The stop file comes first because it makes the swapper print its count; stop_wine below would
   // end the process before it had.
   write_file(folder + "/stop", std::string());
   std::string counts;
   struct pollfd ready = {swapper->output, POLLIN, 0};
   char line[128];
   // A hundred polls of 100 ms make the ten seconds. One read may bring only part of the line, so
   // pieces are gathered until the newline; end of file or an error leaves the loop with what has
   // come.
   for (int waited = 0; waited < 10000 && counts.find('\n') == std::string::npos; waited += 100)
      if (poll(&ready, 1, 100) > 0) {
         ssize_t n = read(swapper->output, line, sizeof line);
         if (n <= 0)
            break;
         counts.append(line, (size_t)n);
      }
   stop_wine();
   kill_child(swapper->pid);
   close(swapper->output);
   *swapper = SWAPPER();
   while (!counts.empty() && counts.back() == '\n')
      counts.pop_back();
   return counts;
}

std::string close_from_taskbar(const X11_SESSION *session, bool only_look) {
   std::string text =
       helper_output(session, only_look ? std::vector<std::string>{WINE_CLOSE_WINDOW, "--where"}
                                        : std::vector<std::string>{WINE_CLOSE_WINDOW});
   // Both characters are stripped because Windows programs often end a line with the pair, and
   // callers want the bare word.
   while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
      text.pop_back();
   return text;
}

// The window a root property names, 0 when it is not set.
static X_WINDOW root_window_property(const X11_SESSION *session, const char *name) {
   Display *display = session->display;
   Atom type;
   int format;
   unsigned long count, left;
   unsigned char *data = nullptr;
   X_WINDOW window = 0;
   // A property that is not set still returns Success, but with format 0 and no items, so the
   // count and format decide. Xlib stores a 32-bit item as a long, which is why the data is read
   // as a Window.
   if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False), 0,
                          1, False, XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
       data && count == 1 && format == 32)
      window = *(Window *)data;
   if (data)
      XFree(data);
   return window;
}

bool start_window_manager(X11_SESSION *session) {
   if (!*WINE_WINDOW_MANAGER || session->display_number < 0)
      return false;
   CHILD_COMMAND openbox = child_command(WINE_WINDOW_MANAGER, {"openbox"});
   child_env(&openbox, "DISPLAY", display_name(session).c_str());
   child_ready(&openbox);
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
      redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
      child_exec(&openbox);
   }
   if (pid < 0)
      return false;
   // Kept before the wait, so that session_stop can end the process even when the wait below
   // fails.
   session->window_manager_pid = pid;
   // A successful fork says nothing about the manager itself; it sets this root property once it
   // has taken charge of the display.
   return wait_until(
       30000, 20, [&] { return root_window_property(session, "_NET_SUPPORTING_WM_CHECK") != 0; });
}

X_WINDOW active_window(const X11_SESSION *session) {
   return root_window_property(session, "_NET_ACTIVE_WINDOW");
}

// Whether the picture shows more than one colour: the box has painted itself.
static bool painted(const WINDOW_PICTURE &picture) {
   // Each byte is compared with the same channel of the first pixel: byte 16, the green of pixel
   // 5, with byte 1. An empty or single-pixel picture counts as unpainted.
   for (size_t i = 3; i < picture.rgb.size(); i++)
      if (picture.rgb[i] != picture.rgb[i % 3])
         return true;
   return false;
}

bool close_message_box(X11_SESSION *session, X_WINDOW box) {
   // The callback gives 0 to end the wait. It does so for a game that has ended too, since a box
   // that is gone would never paint and would cost the full 30 seconds.
   if (wait_for_picture(
           session, box, 30000,
           [&](const WINDOW_PICTURE &p) { return painted(p) || !game_running(session) ? 0 : 1; },
           nullptr, 50) != 0)
      return false;
   send_close_request(session, box);
   return game_wait_exit(session, 30000);
}

std::map<int, std::vector<uint32_t>> window_icons(X11_SESSION *session, X_WINDOW window) {
   std::map<int, std::vector<uint32_t>> icons;
   Atom type;
   int format;
   unsigned long count, left;
   unsigned char *data = nullptr;
   Atom name = XInternAtom(session->display, "_NET_WM_ICON", False);
   if (XGetWindowProperty(session->display, window, name, 0, 1L << 24, False, XA_CARDINAL, &type,
                          &format, &count, &left, &data) != Success ||
       !data)
      return icons;
   // Xlib hands 32-bit items over as longs.
   const unsigned long *items = (const unsigned long *)data;
   // The property is a run of icons, each a width, a height and then its pixels. A 16 x 16 icon
   // takes 2 + 256 = 258 items, so the next one starts at 258.
   for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
      unsigned long w = items[at], h = items[at + 1];
      // The limit of 1024 is tested before w * h is used, so the product stays small. The first
      // icon that is not square, or that runs past the data, ends the reading; the ones before it
      // are kept.
      if (w != h || w == 0 || w > 1024 || at + 2 + w * h > count)
         break;
      std::vector<uint32_t> &pixels = icons[(int)w];
      for (unsigned long i = 0; i < w * h; i++)
         pixels.push_back((uint32_t)items[at + 2 + i]);
      at += 2 + w * h;
   }
   XFree(data);
   return icons;
}

X_WINDOW cover_window(X11_SESSION *session, int x, int y, int w, int h) {
   Display *display = session->display;
   Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, w, h, 0, 0,
                                       WhitePixel(display, DefaultScreen(display)));
   XStoreName(display, window, "Cover");
   // Where asked, not where the window manager would place it.
   XSizeHints hints = {};
   // These flags mark place and size as the user's own choice, which window managers respect over
   // their placement rules. They must be set before the window is mapped.
   hints.flags = USPosition | USSize;
   hints.x = x;
   hints.y = y;
   hints.width = w;
   hints.height = h;
   XSetWMNormalHints(display, window, &hints);
   XMapRaised(display, window);
   XFlush(display);
   return wait_until(30000, 20, [&] { return active_window(session) == window; }) ? window : 0;
}

void close_cover(X11_SESSION *session, X_WINDOW cover) {
   XDestroyWindow(session->display, cover);
   // Xlib buffers requests and nothing here waits for a reply, so the flush is what sends the
   // destroy.
   XFlush(session->display);
}

// session_display.cpp: Xvfb on a free display, the session's connection and the windows on it.
#include "session_parts.h"
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <algorithm>

// Windows come and go while the tests look at them; a request on a window that
// has just gone must not end the test program.
static int ignore_x_error(Display *, XErrorEvent *) {
   // Xlib ignores this value, but its default handler would exit the program. Callers notice a
   // vanished window by the result of the request itself.
   return 0;
}

// A line from a child's pipe, read until the deadline.
static std::string read_line(int fd, long deadline) {
   std::string line;
   // Polling in steps of 100 ms keeps the deadline in force while the child is silent.
   while (line.find('\n') == std::string::npos && now_ms() < deadline) {
      struct pollfd p = {fd, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
         char buf[16];
         ssize_t n = read(fd, buf, sizeof buf);
         // End of file means the writer has gone, so there is no point in waiting for the
         // deadline.
         if (n <= 0)
            break;
         line.append(buf, (size_t)n);
      }
   }
   // A line cut short by the deadline or by the child's end counts as nothing, so half a number is
   // never taken for a display.
   return line.find('\n') == std::string::npos ? "" : line;
}

bool session_start(X11_SESSION *session) {
   int fds[2];
   // A plain pipe without close-on-exec, because Xvfb inherits the write end and is told its
   // descriptor number through -displayfd.
   if (pipe(fds) != 0)
      return false;
   CHILD_COMMAND xvfb = child_command(
       E2E_XVFB, {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                  "800x600x" + std::to_string(session->screen_depth), "-nolisten", "tcp"});
   child_ready(&xvfb);
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      close(fds[0]);
      redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
      redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
      child_exec(&xvfb);
   }
   // With the parent's copy closed, an Xvfb that dies early ends read_line at once instead of
   // after the full minute.
   close(fds[1]);
   if (pid < 0) {
      close(fds[0]);
      return false;
   }
   // Stored before the later steps can fail, so session_stop can still end the server.
   session->xvfb_pid = pid;

   // Xvfb writes the display number it chose once it accepts clients.
   long deadline = now_ms() + 60000;
   std::string number = read_line(fds[0], deadline);
   close(fds[0]);
   char *number_end = nullptr;
   session->display_number = (int)strtol(number.c_str(), &number_end, 10);
   // Tells a missing number from display 0, since strtol returns 0 for both.
   if (number_end == number.c_str())
      return false;

   XSetErrorHandler(ignore_x_error);
   // Connecting shares the deadline with the wait for the number: if that took 2 s, 58 s remain.
   // Even with nothing left, one attempt is made.
   wait_until((int)std::max(deadline - now_ms(), 0L), 20, [&] {
      return (session->display = XOpenDisplay(display_name(session).c_str())) != nullptr;
   });
   // A name set beforehand is kept. Parameterised tests have slashes in theirs, so "A/B.C/0"
   // becomes "A_B.C_0", which can serve as a single file name.
   if (session->test_name.empty()) {
      const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
      if (info) {
         session->test_name = std::string(info->test_suite_name()) + "." + info->name();
         for (char &c : session->test_name)
            if (c == '/')
               c = '_';
      }
   }
   return session->display != nullptr;
}

// Starts a proxy in front of the session's display, reached through that display's Unix socket, so
// session_start must have set display_number first.
static bool link_start(X11_SESSION *session, int delay_ms, bool hold, std::string *display) {
   int fds[2];
   if (pipe(fds) != 0)
      return false;
   std::vector<std::string> args = {"delay_proxy",
                                    "/tmp/.X11-unix/X" + std::to_string(session->display_number),
                                    std::to_string(delay_ms)};
   if (hold)
      args.push_back("hold-pointer-query");
   CHILD_COMMAND proxy = child_command(E2E_DELAY_PROXY, args);
   child_ready(&proxy);
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      close(fds[0]);
      dup2(fds[1], STDOUT_FILENO);
      close(fds[1]);
      child_exec(&proxy);
   }
   close(fds[1]);
   if (pid < 0) {
      close(fds[0]);
      return false;
   }
   session->proxy_pid = pid;
   // The proxy writes its display number once it accepts clients.
   std::string number = read_line(fds[0], now_ms() + 60000);
   // A holding proxy writes again later, so its pipe stays open for link_held to read and
   // session_stop to close.
   if (hold)
      session->proxy_out = fds[0];
   else
      close(fds[0]);
   char *number_end = nullptr;
   const long display_number = strtol(number.c_str(), &number_end, 10);
   if (number_end == number.c_str())
      return false;
   *display = "127.0.0.1:" + std::to_string(display_number);
   return true;
}

bool slow_link_start(X11_SESSION *session, int delay_ms, std::string *display) {
   return link_start(session, delay_ms, false, display);
}

bool held_link_start(X11_SESSION *session, std::string *display) {
   return link_start(session, 0, true, display);
}

// Returns false without waiting when no holding proxy was started. The line is consumed by the
// read, so a second call waits for a new one.
bool link_held(const X11_SESSION *session, int timeout_ms) {
   return session->proxy_out >= 0 &&
          read_line(session->proxy_out, now_ms() + timeout_ms).find("held") != std::string::npos;
}

// Clients go before the server: the game and proxy first, then our connection, which must be
// closed while Xvfb still runs, and Xvfb last. Each handle is reset here, so the destructor may
// repeat the call after an explicit stop.
void session_stop(X11_SESSION *session) {
   game_stop(session);
   kill_child(session->proxy_pid);
   session->proxy_pid = -1;
   if (session->proxy_out >= 0)
      close(session->proxy_out);
   session->proxy_out = -1;

   if (session->display) {
      XCloseDisplay(session->display);
      session->display = nullptr;
   }
   kill_child(session->window_manager_pid);
   session->window_manager_pid = -1;
   kill_child(session->xvfb_pid);
   session->xvfb_pid = -1;
}

X11_SESSION::~X11_SESSION() {
   session_stop(this);
}

// Every viewable window named so under window, in the tree's order.
static void search_tree(Display *display, Window window, const char *name,
                        std::vector<X_WINDOW> *found) {
   char *window_name = nullptr;
   if (XFetchName(display, window, &window_name) && window_name) {
      bool same = strcmp(window_name, name) == 0;
      XFree(window_name);
      XWindowAttributes attributes;
      if (same && XGetWindowAttributes(display, window, &attributes) &&
          attributes.map_state == IsViewable)
         found->push_back(window);
   }
   Window root, parent, *children = nullptr;
   unsigned count = 0;
   // The search goes on below a match and below unnamed windows, because a window manager may wrap
   // a program's window in a frame of its own. A window that vanished fails the query and just
   // ends its branch.
   if (XQueryTree(display, window, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; i++)
         search_tree(display, children[i], name, found);
      if (children)
         XFree(children);
   }
}

std::vector<X_WINDOW> find_windows(X11_SESSION *session, const char *name) {
   std::vector<X_WINDOW> found;
   search_tree(session->display, DefaultRootWindow(session->display), name, &found);
   return found;
}

// Takes the first match in tree order, or 0 when none becomes viewable in time.
X_WINDOW find_window(X11_SESSION *session, const char *name, int timeout_ms) {
   X_WINDOW found = 0;
   wait_until(timeout_ms, 10, [&] {
      std::vector<X_WINDOW> windows = find_windows(session, name);
      found = windows.empty() ? 0 : windows.front();
      return found != 0;
   });
   return found;
}

// A timeout overwrites game_window with 0, so an earlier handle does not linger.
bool wait_game_window(X11_SESSION *session, int timeout_ms) {
   session->game_window = find_window(session, "Tolvane", timeout_ms);
   return session->game_window != 0;
}

// -1 stands for a window that no longer exists, which no real width can equal.
int window_width(X11_SESSION *session, Window window) {
   XWindowAttributes attributes;
   return XGetWindowAttributes(session->display, window, &attributes) ? attributes.width : -1;
}

int window_height(X11_SESSION *session, Window window) {
   XWindowAttributes attributes;
   return XGetWindowAttributes(session->display, window, &attributes) ? attributes.height : -1;
}

// Gives the root position of the window's top left corner, which turns game coordinates into
// pointer targets: with the origin at (100, 50), game point (10, 20) is root point (110, 70).
// Window 0 gives (0, 0).
void window_origin(X11_SESSION *session, Window window, int *x, int *y) {
   Window child;
   *x = *y = 0;
   if (window)
      XTranslateCoordinates(session->display, window, DefaultRootWindow(session->display), 0, 0, x,
                            y, &child);
}

// Sends the message a window manager sends for its close button, so the program can decide how to
// end instead of being cut off.
void send_close_request(X11_SESSION *session, Window window) {
   Display *display = session->display;
   XEvent event;
   memset(&event, 0, sizeof event);
   event.xclient.type = ClientMessage;
   event.xclient.window = window;
   event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
   event.xclient.format = 32;
   event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
   event.xclient.data.l[1] = CurrentTime;
   // With an empty event mask the server delivers the event to the client that created the window.
   XSendEvent(display, window, False, NoEventMask, &event);
   // XSendEvent only queues the request; without the flush it could sit in the buffer while the
   // test waits for the game to react.
   XFlush(display);
}

void kill_display_server(X11_SESSION *session) {
   // The session's own connection goes first: once the server is dead,
   // closing it would end the test program.
   if (session->display) {
      XCloseDisplay(session->display);
      session->display = nullptr;
   }
   kill_child(session->xvfb_pid);
   // Reset so that session_stop does not signal a pid the system may have given to another
   // process.
   session->xvfb_pid = -1;
}

// Coordinates are relative to the root window, not the game's. False without a connection, as
// after kill_display_server.
bool pointer_position(X11_SESSION *session, int *x, int *y) {
   Window root, child;
   int wx, wy;
   unsigned mask;
   return session->display && XQueryPointer(session->display, DefaultRootWindow(session->display),
                                            &root, &child, x, y, &wx, &wy, &mask);
}

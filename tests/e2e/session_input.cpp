// session_input.cpp: input through xdotool: moves, clicks, taps and keys, and waits for the game to
// act.
#include "session_parts.h"
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include "headless/headless.h"
#include "screen_expect.h"
#include "support/test_archive.h"
#include "shell/catalogue.h"
#include "settings.h"
#include <X11/Xutil.h>
#include <allegro.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <sstream>

// Runs a tool on the session's display and waits for it (at most 15 s).
bool run_tool(X11_SESSION *session, const std::vector<std::string> &args) {
   CHILD_COMMAND tool = child_command(args[0], args);
   child_env(&tool, "DISPLAY", display_name(session).c_str());
   child_ready(&tool);
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
      redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
      child_exec(&tool);
   }
   if (pid < 0)
      return false;
   int status;
   if (!wait_child(pid, 15000, &status)) {
      kill_child(pid);
      return false;
   }
   return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool xdotool(X11_SESSION *session, const std::vector<std::string> &args) {
   std::vector<std::string> all = {E2E_XDOTOOL};
   all.insert(all.end(), args.begin(), args.end());
   return run_tool(session, all);
}

// The game reads the window's events once a frame, just before it shows the
// frame, and acts on them in the next. So the pointer is moved one pixel and
// back while the buttons stay as they are, each time waiting until the game
// draws it there; the second drawing comes from a later frame than the one
// whose reading took what was sent before, and that frame acted on it. A game
// that ends ends the wait.
bool pointer_settled(X11_SESSION *session, int x, int y) {
   DATAFILE *datafile = headless_start();
   BITMAP *sprite = datafile ? catalogue_bitmap(datafile, DAT_POINTER) : nullptr;
   if (!sprite)
      return false;
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   for (int dx : {1, 0}) {
      bool ended = false;
      if (!xdotool(session, {"mousemove", std::to_string(left + x + dx), std::to_string(top + y)}))
         return false;
      if (!wait_until(SETTLE_TIMEOUT_MS, 5, [&] {
             ended = session->game_pid <= 0 || game_ended(session);
             return ended || pointer_drawn_at(session, sprite, x + dx, y);
          }))
         return false;
      if (ended)
         return true;
   }
   return true;
}

bool click_at(X11_SESSION *session, int x, int y) {
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   return xdotool(session, {"mousemove", std::to_string(left + x), std::to_string(top + y),
                            "mousedown", "1"}) &&
          pointer_settled(session, x, y) && xdotool(session, {"mouseup", "1"}) &&
          pointer_settled(session, x, y);
}

bool taps_at(X11_SESSION *session, int x, int y, int count) {
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   std::vector<std::string> args = {"mousemove", std::to_string(left + x), std::to_string(top + y)};
   for (int i = 0; i < count; i++)
      for (const char *a : {"mousedown", "1", "mouseup", "1"})
         args.push_back(a);
   return xdotool(session, args);
}

bool tap_at(X11_SESSION *session, int x, int y) {
   return taps_at(session, x, y, 1);
}

bool move_pointer(X11_SESSION *session, int x, int y) {
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   return xdotool(session, {"mousemove", std::to_string(left + x), std::to_string(top + y)});
}

bool left_button(X11_SESSION *session, bool down) {
   return xdotool(session, {down ? "mousedown" : "mouseup", "1"});
}

// Keys go to the window under the pointer (there is no window manager).
bool press_key(X11_SESSION *session, const char *key_name) {
   return xdotool(session, {"keydown", key_name, "keyup", key_name});
}

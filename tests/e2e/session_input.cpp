// session_input.cpp: input through xdotool: moves, clicks, taps and keys, and waits for the game to
// act.
#include "session_parts.h"
#include <X11/Xlib.h>
#include "headless/headless.h"
#include "shell/catalogue.h"
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>

// As generous a bound as every other wait: xdotool's own work is a few round
// trips to the server whatever the chain, but on a loaded machine both wait
// their turn for the processor.
static const int TOOL_TIMEOUT_MS = 30000;

// Runs a tool on the session's display and waits for it (bounded as every
// wait is). When it fails, the command, why and what it wrote to standard
// error go to the test's standard error, so that a log tells a tool that
// was still running from one that gave up.
bool run_tool(const X11_SESSION *session, const std::vector<std::string> &args) {
   CHILD_COMMAND tool = child_command(args[0], args);
   child_env(&tool, "DISPLAY", display_name(session).c_str());
   std::string why;
   if (run_child(&tool, TOOL_TIMEOUT_MS, &why))
      return true;
   std::string command;
   for (const std::string &a : args)
      command += (command.empty() ? "" : " ") + a;
   fprintf(stderr, "%s: %s\n", command.c_str(), why.c_str());
   return false;
}

bool xdotool(const X11_SESSION *session, const std::vector<std::string> &args) {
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
   const DATAFILE *datafile = headless_start();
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

bool left_button(const X11_SESSION *session, bool down) {
   return xdotool(session, {down ? "mousedown" : "mouseup", "1"});
}

// Keys go to the window under the pointer (there is no window manager).
bool press_key(const X11_SESSION *session, const char *key_name) {
   return xdotool(session, {"keydown", key_name, "keyup", key_name});
}

bool set_keyboard_layouts(const X11_SESSION *session, const char *layouts) {
   return run_tool(session, {E2E_SETXKBMAP, "-layout", layouts});
}

bool lock_keyboard_group(X11_SESSION *session, int group) {
   if (!XkbLockGroup(session->display, XkbUseCoreKbd, (unsigned)group))
      return false;
   XSync(session->display, False);
   XkbStateRec state;
   return XkbGetState(session->display, XkbUseCoreKbd, &state) == Success && state.group == group;
}

bool press_keycode(X11_SESSION *session, int keycode) {
   if (!XTestFakeKeyEvent(session->display, (unsigned)keycode, True, 0) ||
       !XTestFakeKeyEvent(session->display, (unsigned)keycode, False, 0))
      return false;
   XSync(session->display, False);
   return true;
}

int keycode_typing(X11_SESSION *session, const char *keysym_name, int group) {
   KeySym wanted = XStringToKeysym(keysym_name);
   // The server's map as it is now, not this connection's copy of it.
   XkbDescPtr xkb = XkbGetMap(session->display, XkbAllClientInfoMask, XkbUseCoreKbd);
   if (!xkb || wanted == NoSymbol)
      return 0;
   int found = 0;
   for (int k = xkb->min_key_code; k <= xkb->max_key_code && !found; k++)
      if (group < XkbKeyNumGroups(xkb, k) && XkbKeyGroupWidth(xkb, k, group) > 0 &&
          XkbKeySymEntry(xkb, k, 0, group) == wanted)
         found = k;
   XkbFreeKeyboard(xkb, 0, True);
   return found;
}

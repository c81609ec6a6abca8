// wine_session.cpp: the Wine tests' server, options and message boxes.
#include "wine_session.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <memory>

void stop_wine() {
   const char *env = "WINEPREFIX='" WINE_PREFIX "' ";
   std::string kill_command = std::string(env) + "'" WINE_SERVER "' -k 2>/dev/null";
   std::string wait_command = std::string(env) + "'" WINE_SERVER "' -w 2>/dev/null";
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

std::string message_boxes(X11_SESSION *session) {
   std::string command = "DISPLAY=:" + std::to_string(session->display_number) +
                         " WINEPREFIX='" WINE_PREFIX "' WINEDEBUG=-all setarch -R '" E2E_WINE
                         "' '" WINE_MESSAGE_BOX_TEXT "' 2>/dev/null";
   std::unique_ptr<FILE, int (*)(FILE *)> out(popen(command.c_str(), "r"), pclose);
   std::string text;
   char buf[256];
   while (out && fgets(buf, sizeof buf, out.get()))
      text += buf;
   return text;
}

// Whether the window shows more than one colour: the box has painted itself.
static bool painted(X11_SESSION *session, X_WINDOW box) {
   WINDOW_PICTURE picture;
   if (!window_picture(session, box, &picture) || picture.rgb.size() < 3)
      return false;
   for (size_t i = 3; i < picture.rgb.size(); i++)
      if (picture.rgb[i] != picture.rgb[i % 3])
         return true;
   return false;
}

bool close_message_box(X11_SESSION *session, X_WINDOW box) {
   if (!wait_until(30000, 50, [&] { return painted(session, box) || !game_running(session); }))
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
   for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
      unsigned long w = items[at], h = items[at + 1];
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

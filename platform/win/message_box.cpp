// message_box.cpp (Windows): the game's message box.
#include "platform/message_box.h"
#include <allegro.h>
#include <winalleg.h>
#include <string>

// A box of the game's own process, so nothing is started that could outlive
// the game; captioned with the game's name, where the library's would carry
// the program file's ("tolvane"). The text is UTF-8.
void show_message_box(const char *message) {
   int length = MultiByteToWideChar(CP_UTF8, 0, message, -1, NULL, 0);
   std::wstring text(length > 0 ? (size_t)length : 1, L'\0');
   if (length > 0)
      MultiByteToWideChar(CP_UTF8, 0, message, -1, &text[0], length);
   MessageBoxW(win_get_window(), text.c_str(), L"Tolvane", MB_OK);
}

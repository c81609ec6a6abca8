// message_box.cpp (Windows): the game's message box.
#include "platform/message_box.h"
#include <allegro.h>
#include <winalleg.h>
#include <stdlib.h>

// A box of the game's own process, so nothing is started that could outlive
// the game; captioned with the game's name, where the library's would carry
// the program file's ("tolvane"). The text is UTF-8.
void show_message_box(const char *message) {
   int length = MultiByteToWideChar(CP_UTF8, 0, message, -1, NULL, 0);
   wchar_t *text = length > 0 ? (wchar_t *)malloc(sizeof(wchar_t) * (size_t)length) : NULL;
   if (text && MultiByteToWideChar(CP_UTF8, 0, message, -1, text, length) == length)
      MessageBoxW(win_get_window(), text, L"Tolvane", MB_OK);
   else
      MessageBoxA(win_get_window(), message, "Tolvane", MB_OK);
   free(text);
}

// current_folder.cpp (Windows): the folder the game was started in, in UTF-8.
//
// The C library's getcwd gives the name in the ANSI code page, where a
// letter outside it (a spade, most of the world's scripts) becomes '?'; the
// wide name has every letter.
#include "platform/current_folder.h"
#include <windows.h>
#include <string>

const char *current_folder(char *buffer, int size) {
   DWORD length = GetCurrentDirectoryW(0, NULL);
   if (size < 2 || length == 0)
      return "?";
   std::wstring name(length, L'\0');
   DWORD got = GetCurrentDirectoryW(length, &name[0]);
   if (got == 0 || got >= length)
      return "?";
   int bytes = WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, buffer, size, NULL, NULL);
   return bytes > 0 ? buffer : "?";
}

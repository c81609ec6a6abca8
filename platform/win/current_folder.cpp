// current_folder.cpp (Windows): the folder the game was started in, in UTF-8.
//
// The C library's getcwd gives the name in the ANSI code page, where a
// letter outside it (a spade, most of the world's scripts) becomes '?'; the
// wide name has every letter.
#include "platform/current_folder.h"
#include <windows.h>
#include <stdlib.h>

const char *current_folder(char *buffer, int size) {
   DWORD length = GetCurrentDirectoryW(0, NULL);
   wchar_t *name = length > 0 ? (wchar_t *)malloc(sizeof(wchar_t) * length) : NULL;
   DWORD got = name ? GetCurrentDirectoryW(length, name) : 0;
   int bytes = size >= 2 && got > 0 && got < length
                   ? WideCharToMultiByte(CP_UTF8, 0, name, -1, buffer, size, NULL, NULL)
                   : 0;
   free(name);
   return bytes > 0 ? buffer : "?";
}

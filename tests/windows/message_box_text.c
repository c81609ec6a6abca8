/* message_box_text.c: a Windows helper of the Wine tests. Prints the caption
 * and the text of every open message box, one "caption|text" line each, and
 * leaves them open. Status 0 when it found one, 1 when none is open. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

static void print_utf8(const wchar_t *text) {
   char bytes[1024];
   if (WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL) > 0)
      fputs(bytes, stdout);
}

static BOOL CALLBACK print_static(HWND control, LPARAM unused) {
   wchar_t class_name[16], text[512];
   (void)unused;
   if (GetClassNameW(control, class_name, 16) && lstrcmpiW(class_name, L"Static") == 0 &&
       GetWindowTextW(control, text, 512) > 0) {
      fputc('|', stdout);
      print_utf8(text);
   }
   return TRUE;
}

static BOOL CALLBACK print_box(HWND window, LPARAM found) {
   wchar_t class_name[16], caption[256];
   if (!IsWindowVisible(window) || !GetClassNameW(window, class_name, 16) ||
       lstrcmpW(class_name, L"#32770") != 0)
      return TRUE;
   caption[0] = 0;
   GetWindowTextW(window, caption, 256);
   print_utf8(caption);
   EnumChildWindows(window, print_static, 0);
   fputc('\n', stdout);
   *(int *)found = 1;
   return TRUE;
}

int main(void) {
   int found = 0;
   _setmode(_fileno(stdout), _O_BINARY); /* lines end in \n alone */
   EnumWindows(print_box, (LPARAM)&found);
   /* print_box sets it through the LPARAM, which cppcheck does not follow. */
   /* cppcheck-suppress knownConditionTrueFalse */
   return found ? 0 : 1;
}

/* close_window.c: a Windows helper of the Wine tests. Prints "in front" or
 * "behind" for where the window captioned "Tolvane" is, and without --where
 * also asks it to close as a taskbar's Close does (WM_SYSCOMMAND SC_CLOSE,
 * posted), without making it active. Status 1 when there is no such window. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(int argc, char **argv) {
   HWND window = FindWindowW(NULL, L"Tolvane");
   if (!window) {
      fputs("no window\n", stdout);
      return 1;
   }
   fputs(GetForegroundWindow() == window ? "in front\n" : "behind\n", stdout);
   fflush(stdout);
   if (argc > 1 && strcmp(argv[1], "--where") == 0)
      return 0;
   return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

/* replace_file.c: a Windows helper of the Wine tests. replace_file A B TARGET
 * puts a copy of A, then of B, then of A ... in TARGET's place, each by
 * renaming a fresh copy over it, as fast as it can, until a file named stop
 * appears in the current folder (at most a million times). Renames that fail
 * because the game holds TARGET are counted, not errors. Prints
 * "replaced N refused M" and ends with status 0. */
#include <stdio.h>
#include <windows.h>

int main(int argc, char **argv) {
   if (argc != 4) {
      fprintf(stderr, "usage: replace_file A B TARGET\n");
      return 2;
   }
   char fresh[MAX_PATH];
   snprintf(fresh, sizeof fresh, "%s.new", argv[3]);
   long replaced = 0, refused = 0;
   for (long i = 0; i < 1000000; i++) {
      if (GetFileAttributesA("stop") != INVALID_FILE_ATTRIBUTES)
         break;
      if (!CopyFileA(argv[1 + i % 2], fresh, FALSE))
         continue;
      if (MoveFileExA(fresh, argv[3], MOVEFILE_REPLACE_EXISTING))
         replaced++;
      else
         refused++;
   }
   DeleteFileA(fresh);
   printf("replaced %ld refused %ld\n", replaced, refused);
   return 0;
}

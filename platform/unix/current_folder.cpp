// current_folder.cpp: the folder the game was started in, as the system names it.
#include "platform/current_folder.h"
#include <unistd.h>

const char *current_folder(char *buffer, int size) {
   if (size < 2 || !getcwd(buffer, (size_t)size))
      return "?";
   return buffer;
}

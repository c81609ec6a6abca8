// error_write.cpp: text to standard error with write() alone.
#include "platform/unix/error_write.h"
#include <string.h>
#include <unistd.h>

void error_write(const char *text) {
   size_t left = strlen(text);
   while (left > 0) {
      ssize_t n = write(2, text, left);
      if (n <= 0)
         return;
      text += n;
      left -= (size_t)n;
   }
}

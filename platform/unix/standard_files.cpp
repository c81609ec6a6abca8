// standard_files.cpp: /dev/null onto standard descriptors that are closed.
#include "platform/unix/standard_files.h"
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

void open_standard_files() {
   for (int fd = 0; fd <= 2; fd++) {
      if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
         continue;
      // The lowest free number: this one, since those below it are open.
      int null = open("/dev/null", O_RDWR | O_NOCTTY);
      if (null < 0)
         return;
      if (null != fd) {
         dup2(null, fd);
         close(null);
      }
   }
}

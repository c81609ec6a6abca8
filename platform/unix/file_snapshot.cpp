// file_snapshot.cpp: the copy is a sealed memory file (memfd), opened by name through /proc.
//
// Replacing, rewriting or cutting the file while it is read gives a copy of
// whatever bytes the single read saw; the seals keep everyone, this process
// included, from changing the copy afterwards.
#include "platform/file_snapshot.h"
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { COPY_BLOCK = 64 << 10 };

static int fail(FILE_SNAPSHOT *snapshot, int source, int error) {
   if (source >= 0)
      close(source);
   file_snapshot_drop(snapshot);
   return error;
}

// Writes all n bytes, through interruptions; 0 or the errno of the failure.
// Past the file size limit (RLIMIT_FSIZE) that is EFBIG: the game catches
// SIGXFSZ from the first line of main (platform/quit_signals.h).
static int write_all(int fd, const char *bytes, long n) {
   int error = 0;
   while (n > 0) {
      ssize_t done = write(fd, bytes, (size_t)n);
      if (done < 0 && errno == EINTR)
         continue;
      if (done <= 0) {
         error = done < 0 ? errno : ENOSPC;
         break;
      }
      bytes += done;
      n -= done;
   }
   return error;
}

// The code for a copy that could not be made or opened: the limit or the
// missing piece when that is the cause.
static int copy_error(int error) {
   if (error == EMFILE || error == ENFILE)
      return SNAPSHOT_TOO_MANY_FILES;
   if (error == EFBIG)
      return SNAPSHOT_FILE_SIZE_LIMIT;
   return SNAPSHOT_NO_COPY;
}

int file_snapshot_take(FILE_SNAPSHOT *snapshot, const char *filename, long limit) {
   snapshot->name[0] = 0;
   snapshot->handle = -1;
   snapshot->size = 0;
   // Non-blocking, so that a pipe in the file's place cannot stall the start.
   int source = open(filename, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
   if (source < 0)
      return errno == EMFILE || errno == ENFILE ? SNAPSHOT_TOO_MANY_FILES : errno;
   struct stat info;
   if (fstat(source, &info) != 0)
      return fail(snapshot, source, errno);
   if (!S_ISREG(info.st_mode))
      return fail(snapshot, source, SNAPSHOT_NOT_REGULAR);
   if (info.st_size > limit)
      return fail(snapshot, source, SNAPSHOT_TOO_LARGE);

   int copy = memfd_create("data-snapshot", MFD_CLOEXEC | MFD_ALLOW_SEALING);
   if (copy < 0)
      return fail(snapshot, source, copy_error(errno));
   snapshot->handle = copy;
   static char block[COPY_BLOCK];
   for (;;) {
      ssize_t n = read(source, block, sizeof block);
      if (n < 0 && errno == EINTR)
         continue;
      if (n < 0)
         return fail(snapshot, source, errno);
      if (n == 0)
         break;
      // The file may grow while it is read.
      if (snapshot->size + n > limit)
         return fail(snapshot, source, SNAPSHOT_TOO_LARGE);
      if (int error = write_all(copy, block, n))
         return fail(snapshot, source, copy_error(error));
      snapshot->size += n;
   }
   close(source);
   if (fcntl(copy, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
      return fail(snapshot, -1, SNAPSHOT_NO_COPY);
   snprintf(snapshot->name, sizeof snapshot->name, "/proc/self/fd/%d", copy);
   if (access(snapshot->name, R_OK) != 0)
      return fail(snapshot, -1,
                  access("/proc/self/fd", X_OK) != 0 ? SNAPSHOT_NO_PROC : SNAPSHOT_NO_COPY);
   return SNAPSHOT_OK;
}

void file_snapshot_drop(FILE_SNAPSHOT *snapshot) {
   if (snapshot->handle >= 0)
      close((int)snapshot->handle);
   snapshot->handle = -1;
   snapshot->name[0] = 0;
}

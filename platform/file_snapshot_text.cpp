// file_snapshot_text.cpp: the texts for messages about a snapshot, the same on every system.
#include "platform/file_snapshot.h"
#include <string.h>

// Turns a file_snapshot_take result into text; the snapshot's own failure codes are negative, so
// they cannot collide with the positive errno values.
const char *file_snapshot_error_text(int error) {
   switch (error) {
   case SNAPSHOT_OK:
      return "read";
   case SNAPSHOT_NOT_REGULAR:
      return "not a regular file";
   case SNAPSHOT_TOO_LARGE:
      return "too large";
   case SNAPSHOT_NO_COPY:
      return "no memory for a private copy";
   case SNAPSHOT_NO_PROC:
      return "no private copy: no /proc to open it by";
   case SNAPSHOT_TOO_MANY_FILES:
      return "no private copy: too many open files";
   case SNAPSHOT_FILE_SIZE_LIMIT:
      return "no private copy: larger than the file size limit";
   default:
      // An errno value such as ENOENT lands here; a later strerror call may overwrite the text
      // returned.
      return strerror(error);
   }
}

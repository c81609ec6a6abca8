// file_snapshot.h: a file read once into a private copy that the library opens by name and nobody
// else can change.
#pragma once

// Why a file could not be read, beside the system's own error numbers.
enum {
   SNAPSHOT_OK = 0,
   SNAPSHOT_NOT_REGULAR = -1,     // a folder, a device, a pipe ...
   SNAPSHOT_TOO_LARGE = -2,       // more bytes than the caller's limit
   SNAPSHOT_NO_COPY = -3,         // no private copy could be made
   SNAPSHOT_NO_PROC = -4,         // the copy cannot be opened by name: no /proc
   SNAPSHOT_TOO_MANY_FILES = -5,  // the limit on open files leaves none for the copy
   SNAPSHOT_FILE_SIZE_LIMIT = -6, // the limit on file sizes is below the file's
};

#include <stdint.h>

struct FILE_SNAPSHOT {
   char name[1024]; // what pack_fopen and load_datafile open
   intptr_t handle; // what holds the bytes, -1 when there is nothing
   long size;       // bytes read
};

// Opens the file once and reads it whole, at most limit bytes, into a
// private copy (on Linux a sealed memory file; on Windows the file itself,
// held open so that nobody can write, replace or delete it until the
// snapshot is dropped). Returns SNAPSHOT_OK, an errno value from opening or
// reading (ENOENT, EACCES, ...), or another SNAPSHOT_* code; on failure
// there is nothing to drop but it is safe to. Whatever happens to the file
// meanwhile, what opens under name is the bytes read.
int file_snapshot_take(FILE_SNAPSHOT *snapshot, const char *filename, long limit);

// Removes the copy. Safe on a snapshot that failed.
void file_snapshot_drop(FILE_SNAPSHOT *snapshot);

// A short text for a code of file_snapshot_take: "No such file or directory",
// "not a regular file", ... The same on every system (file_snapshot_text.cpp).
const char *file_snapshot_error_text(int error);

// archive.cpp: data.dat read once into a private copy, checked in full, and
// exactly those bytes loaded and their catalogue verified.
//
// The library's load_datafile trusts every size it reads, so it sees only a
// file that passed the check (datafile_check.h). The file itself is read once,
// into a private copy that nobody can change (platform/file_snapshot.h); the
// check and the load both read that copy, so a data.dat replaced or rewritten
// meanwhile cannot slip past the check.
#include "shell/archive.h"
#include "platform/file_snapshot.h"
#include "shell/datafile_check.h"
#include <errno.h>

static int set_fault(ARCHIVE_FAULT *fault, int reason, int object, int error) {
   if (fault) {
      fault->reason = reason;
      fault->object = reason == ARCHIVE_OK ? -1 : object;
      fault->error = error;
   }
   return reason;
}

// Reads the file into a private copy; ARCHIVE_OK or why it could not.
static int take_copy(FILE_SNAPSHOT *copy, const char *filename, ARCHIVE_FAULT *fault) {
   int error = file_snapshot_take(copy, filename, DATAFILE_FILE_LIMIT);
   if (error == SNAPSHOT_OK)
      return ARCHIVE_OK;
   return set_fault(fault, error == ENOENT ? ARCHIVE_MISSING : ARCHIVE_NOT_READ, -1, error);
}

// The whole check, on the private copy alone.
static int check_copy(const FILE_SNAPSHOT *copy, ARCHIVE_FAULT *fault) {
   if (copy->size == 0)
      return set_fault(fault, ARCHIVE_EMPTY, -1, 0);
   int object;
   int reason = datafile_check(copy->name, &object);
   return set_fault(fault, reason, object, 0);
}

int archive_catalogue_ok(const DATAFILE *datafile) {
   if (!datafile)
      return 0;
   int count = 0;
   while (count <= DAT_COUNT + 1 && datafile[count].type != DAT_END)
      count++;
   if (count != DAT_COUNT &&
       !(count == DAT_COUNT + 1 && datafile[DAT_COUNT].type == DAT_GRABBER_INFO))
      return 0;
   for (int n = 0; n < DAT_COUNT; n++) {
      const DATAFILE *d = &datafile[n];
      if (d->type != catalogue_kind(n) || !d->dat)
         return 0;
      if (d->type == DAT_BITMAP) {
         BITMAP *bmp = (BITMAP *)d->dat;
         if (bitmap_color_depth(bmp) != 8 || bmp->w < 1 || bmp->w > DATAFILE_MAX_BITMAP_W ||
             bmp->h < 1 || bmp->h > DATAFILE_MAX_BITMAP_H || !catalogue_size_ok(n, bmp->w, bmp->h))
            return 0;
      }
   }
   return 1;
}

DATAFILE *archive_load(const char *filename, ARCHIVE_FAULT *fault) {
   FILE_SNAPSHOT copy;
   DATAFILE *datafile = NULL;
   if (take_copy(&copy, filename, fault) == ARCHIVE_OK && check_copy(&copy, fault) == ARCHIVE_OK) {
      datafile = load_datafile(copy.name);
      if (datafile && !archive_catalogue_ok(datafile)) {
         unload_datafile(datafile);
         datafile = NULL;
      }
      if (!datafile)
         set_fault(fault, ARCHIVE_NOT_LOADED, -1, 0);
   }
   file_snapshot_drop(&copy);
   return datafile;
}

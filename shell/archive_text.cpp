// archive_text.cpp: what was wrong with data.dat, in a few words for a player or packager.
#include "shell/archive_text.h"
#include "platform/file_snapshot.h"
#include "shell/datafile_check.h"
#include <stdio.h>

// Turns an ARCHIVE_FAULT into a short message in the caller's buffer. archive_fault_text words the
// plain outcomes itself, such as a missing or empty file, and passes the rest to damage_text,
// whose phrase it puts after a common prefix. damage_text handles faults of the whole stream
// first, then those of one object, where kind_noun names what the slot should hold. All text goes
// through snprintf, so a short buffer cuts the message off.
static const char *kind_noun(int slot) {
   switch (catalogue_kind(slot)) {
   case DAT_FONT:
      return "a font";
   case DAT_PALETTE:
      return "a palette";
   case DAT_BITMAP:
      return "a bitmap";
   default:
      return "grabber information";
   }
}

// What is wrong with an archive that the file's own bytes show, object
// first where there is one.
static void damage_text(const ARCHIVE_FAULT *fault, char *text, int size) {
   int n = fault->object;
   switch (fault->reason) {
   case ARCHIVE_UNREADABLE:
      snprintf(text, size, "no archive header for this password");
      return;
   case ARCHIVE_TOO_LARGE:
      // The shift turns bytes into megabytes: 32 << 20 gives 32.
      snprintf(text, size, "it unpacks to more than %d MB", DATAFILE_STREAM_LIMIT >> 20);
      return;
   case ARCHIVE_BAD_MAGIC:
      snprintf(text, size, "not a datafile");
      return;
   case ARCHIVE_BAD_COUNT:
      snprintf(text, size, "not %d objects", DAT_COUNT);
      return;
   case ARCHIVE_TRAILING_DATA:
      snprintf(text, size, "bytes after the last object");
      return;
   default: // a fault in an object, or one of the file as a whole
      break;
   }
   // With object -1 the check stopped outside any object, for instance in the magic or the count,
   // so no number may be printed or used as an index below.
   if (n < 0) {
      snprintf(text, size, "%s", fault->reason == ARCHIVE_TRUNCATED ? "cut short" : "damaged");
      return;
   }
   switch (fault->reason) {
   case ARCHIVE_TRUNCATED:
      snprintf(text, size, "object %d is cut short", n);
      break;
   case ARCHIVE_BAD_PROPERTY:
      snprintf(text, size, "object %d has a damaged property", n);
      break;
   case ARCHIVE_WRONG_KIND:
      snprintf(text, size, "object %d is not %s", n, kind_noun(n));
      break;
   case ARCHIVE_BAD_BITMAP:
      snprintf(text, size, "object %d is not a well-formed 8-bit bitmap", n);
      break;
   case ARCHIVE_WRONG_SIZE:
      // Indexing CATALOGUE directly holds because this reason arises only for a bitmap slot with a
      // fixed size, never for the grabber slot at DAT_COUNT.
      snprintf(text, size, "object %d is not %d x %d pixels", n, CATALOGUE[n].w, CATALOGUE[n].h);
      break;
   case ARCHIVE_BAD_FONT:
   case ARCHIVE_BAD_PALETTE:
      snprintf(text, size, "object %d is not a well-formed %s", n,
               fault->reason == ARCHIVE_BAD_FONT ? "font" : "palette");
      break;
   // ARCHIVE_BAD_CHUNK ends here.
   default:
      snprintf(text, size, "object %d is damaged", n);
      break;
   }
}

void archive_fault_text(const ARCHIVE_FAULT *fault, char *text, int size) {
   char damage[128];
   switch (fault->reason) {
   case ARCHIVE_OK:
      snprintf(text, size, "no fault");
      return;
   case ARCHIVE_MISSING:
   case ARCHIVE_NOT_READ:
      // Only these two reasons carry a snapshot error code; set_fault gets 0 for the others.
      snprintf(text, size, "%s", file_snapshot_error_text(fault->error));
      return;
   case ARCHIVE_EMPTY:
      snprintf(text, size, "empty file");
      return;
   case ARCHIVE_NO_MEMORY:
      snprintf(text, size, "no memory to check it");
      return;
   case ARCHIVE_NOT_LOADED:
      snprintf(text, size, "it passed the check, but the library could not load it");
      return;
   default: // damage the file's bytes show
      break;
   }
   damage_text(fault, damage, sizeof damage);
   snprintf(text, size, "damaged or wrong password: %s", damage);
}

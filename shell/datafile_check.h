// datafile_check.h: the full check of a packed datafile against a catalogue,
// so that the library's load_datafile only ever reads one it can.
#pragma once
#include "shell/catalogue.h"

enum {
   DATAFILE_STREAM_LIMIT = 32 << 20, // far above 61 objects of at most 640 x 480 pixels
   // LZSS packs no stream larger than this
   DATAFILE_FILE_LIMIT = DATAFILE_STREAM_LIMIT + DATAFILE_STREAM_LIMIT / 8 + 64,
   DATAFILE_MAX_BITMAP_W = 640,
   DATAFILE_MAX_BITMAP_H = 480
};

// Reads the datafile filename with the packfile password already set and
// checks all of it against the catalogue. Returns ARCHIVE_OK or the first
// reason (ARCHIVE_*) load_datafile must not see it, with *object the object
// where the check stopped, or -1 for the file as a whole. Never crashes on
// bad input.
int datafile_check(const char *filename, int *object);

// archive.h: opening data.dat safely: a full check of the file before the library loads it.
#pragma once
#include <allegro.h>

// Why a file was refused; 0 means it passed.
enum {
   ARCHIVE_OK = 0,
   ARCHIVE_MISSING,       // no such file
   ARCHIVE_EMPTY,         // the file has no bytes at all
   ARCHIVE_UNREADABLE,    // not a packfile, or not one written with this password
   ARCHIVE_TOO_LARGE,     // the unpacked stream is larger than any archive of the game
   ARCHIVE_NO_MEMORY,     // the check itself could not get memory
   ARCHIVE_BAD_MAGIC,     // the stream does not start with a datafile header
   ARCHIVE_BAD_COUNT,     // not the catalogue's number of objects
   ARCHIVE_TRUNCATED,     // a record or a size runs past the end of the stream
   ARCHIVE_BAD_PROPERTY,  // a property record that is not well formed
   ARCHIVE_BAD_CHUNK,     // stored and unpacked sizes of an object disagree
   ARCHIVE_WRONG_KIND,    // an object of another kind than its catalogue slot needs
   ARCHIVE_BAD_BITMAP,    // a bitmap that is not 8 bits deep or has a bad size or length
   ARCHIVE_WRONG_SIZE,    // a card, the card back or the corner of the wrong size
   ARCHIVE_BAD_FONT,      // a font that is not well formed
   ARCHIVE_BAD_PALETTE,   // a palette of the wrong length or with components above 63
   ARCHIVE_TRAILING_DATA, // bytes after the last object
   ARCHIVE_REASON_COUNT
};

// Checks the whole archive with the packfile password already set by the
// caller (packfile_password) and returns ARCHIVE_OK or the first reason the
// file cannot be handed to load_datafile. Never crashes on bad input.
int archive_check(const char *filename);

// The short name of a reason code, for messages and test output.
const char *archive_reason_name(int reason);

// Checks the file, then loads it with load_datafile and verifies the loaded
// catalogue: 61 objects of the right kinds and sizes. Returns the loaded
// archive, or NULL (with nothing left loaded) if the file fails the check or
// the load. Uses the packfile password already set by the caller.
DATAFILE *archive_load(const char *filename);

// Whether a loaded archive holds the catalogue: objects 0..60 of their kinds,
// 8-bit bitmaps of sane sizes (cards and back 54 x 72, corner 6 x 6), and at
// most one grabber information object after them.
int archive_catalogue_ok(const DATAFILE *datafile);

// archive.h: opening data.dat safely: the file read once, checked in full, and exactly those bytes
// loaded.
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
   ARCHIVE_NOT_READ,      // the file exists but could not be read (see error)
   ARCHIVE_NOT_LOADED,    // it passed the check, and still the library could not load it
   ARCHIVE_REASON_COUNT
};

// What was wrong with an archive that was refused.
struct ARCHIVE_FAULT {
   int reason; // ARCHIVE_*
   int object; // the object where the check stopped, or -1 (the file or the stream as a whole)
   int error;  // for ARCHIVE_MISSING and ARCHIVE_NOT_READ: the code of file_snapshot_take
};

// Reads the file once and checks the whole archive with the packfile
// password already set by the caller (packfile_password). Returns ARCHIVE_OK
// or the first reason the file cannot be handed to load_datafile, and fills
// *fault when it is not NULL. Never crashes on bad input.
int archive_check(const char *filename, ARCHIVE_FAULT *fault);

// The short name of a reason code, for test output.
const char *archive_reason_name(int reason);

// Why the archive was refused, in a few words for a player or packager:
// "No such file or directory", "damaged or wrong password: object 12 is not
// a font", ...
void archive_fault_text(const ARCHIVE_FAULT *fault, char *text, int size);

// Reads the file once into a private copy, checks that copy and loads the
// same copy with load_datafile, then verifies the loaded catalogue: 61
// objects of the right kinds and sizes. Whatever happens to the file
// meanwhile, what is loaded is what was checked. Returns the loaded archive,
// or NULL (with nothing left loaded, and *fault filled when it is not NULL).
// Uses the packfile password already set by the caller.
DATAFILE *archive_load(const char *filename, ARCHIVE_FAULT *fault);

// Whether a loaded archive holds the catalogue: objects 0..60 of their kinds,
// 8-bit bitmaps of sane sizes (cards and back 54 x 72, corner 6 x 6), and at
// most one grabber information object after them.
int archive_catalogue_ok(const DATAFILE *datafile);

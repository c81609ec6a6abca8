// archive_fault.h: why data.dat was refused, and where.
#pragma once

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

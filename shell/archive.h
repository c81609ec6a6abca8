// archive.h: opening data.dat safely: the file read once, checked in full, and exactly those bytes
// loaded.
#pragma once
#include "shell/archive_fault.h"
#include "shell/archive_text.h"
#include <allegro.h>

// Reads the file once into a private copy, checks the whole archive in that
// copy and loads the same copy with load_datafile, then verifies the loaded
// catalogue: its DAT_COUNT objects of the right kinds and sizes. Whatever
// happens to the file meanwhile, what is loaded is what was checked. Returns
// the loaded archive, or NULL (with nothing left loaded, and *fault filled
// when it is not NULL: the first reason the file could not be handed to
// load_datafile, or ARCHIVE_NOT_LOADED). Uses the packfile password already
// set by the caller (packfile_password). Never crashes on bad input.
DATAFILE *archive_load(const char *filename, ARCHIVE_FAULT *fault);

// Whether a loaded archive holds the catalogue: its objects of their kinds,
// 8-bit bitmaps of sane sizes (those of a fixed size with that size), and at
// most one grabber information object after them.
int archive_catalogue_ok(const DATAFILE *datafile);

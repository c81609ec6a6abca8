// archive_text.h: what was wrong with data.dat, in words.
#pragma once
#include "shell/archive_fault.h"

// Why the archive was refused, in a few words for a player or packager:
// "No such file or directory", "damaged or wrong password: object 12 is not
// a font", ...
void archive_fault_text(const ARCHIVE_FAULT *fault, char *text, int size);

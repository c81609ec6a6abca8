// system_start.h: each system's start of the library, for library.cpp.
#pragma once

// Everything the system needs before the library's system driver runs, then
// allegro_init(). Returns 1 when it started; else 0 with why (in the
// library's words, or the system's when the library says nothing) in error.
// On X11 the display is watched from here on.
int system_start(int width, int height, char *error, int size);

// Before allegro_init: the library reads no configuration file.
void use_no_configuration();

// headless.h: the library without a display, for tests, tools and benchmarks.
#pragma once
#include <allegro.h>

// Starts the library with no display, makes SCREEN_W x SCREEN_H read 640 x 480
// (the game computes every place from the screen centre), loads the real
// data.dat with the game's password and sets its palette. Returns the archive,
// or NULL when it cannot be loaded. Safe to call more than once; each call
// also puts the mouse at (0, 0) with no button down and lets every key go.
DATAFILE *headless_start();

// The archive headless_start loaded, or NULL.
DATAFILE *headless_archive();

// Makes the palette current (what makecol matches against) without a display.
void headless_set_palette(const RGB *palette);

// A cleared 640 x 480 8-bit bitmap, destroyed by the caller.
BITMAP *headless_buffer();

// Mouse and keys as the game reads them: the library's own globals.
void headless_mouse(int x, int y, int buttons);
void headless_release_keys();

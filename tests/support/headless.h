// headless.h: the library without a display, for tests of rules and drawing.
#pragma once
#include <allegro.h>

// Starts the library with no display, makes SCREEN_W x SCREEN_H read 640 x 480
// (the game computes every place from the screen centre), loads the real
// data.dat with the game's password and sets its palette. Returns the archive,
// or NULL when it cannot be loaded. Safe to call more than once.
DATAFILE *headless_start();

// Makes the palette current (what makecol matches against) without a display.
void headless_set_palette(const RGB *palette);

// A cleared 640 x 480 8-bit bitmap, destroyed by the caller.
BITMAP *headless_buffer();

// Mouse and keys as the game reads them: the library's own globals.
void headless_mouse(int x, int y, int buttons);
void headless_release_keys();

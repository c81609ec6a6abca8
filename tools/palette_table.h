// palette_table.h: the game's palette as the builder reads it, and nearest-colour lookup.
#pragma once
#include <map>
#include <stdint.h>
#include <string>

struct RGB8 {
   int r, g, b;
};

struct PALETTE_TABLE {
   RGB8 entry[256];
   std::map<std::string, int> index_of; // named colours: their entry
};

// Reads assets/palette.txt into table; returns an empty string or what is wrong.
std::string palette_load(const char *path, PALETTE_TABLE *table);

// The named colour; a name that is not in the table ends the builder.
RGB8 palette_colour(const PALETTE_TABLE *table, const char *name);

// The entry 1..255 nearest to the colour (entry 0 is the mask: never chosen).
// Ties go to the lower index, so the result depends on nothing but the table.
int palette_nearest(const PALETTE_TABLE *table, RGB8 colour);

// Mix of a and b, part / whole of the way from a to b (0 <= part <= whole,
// whole > 0), each component rounded half up.
RGB8 rgb_mix(RGB8 a, RGB8 b, int part, int whole);

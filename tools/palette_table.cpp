// palette_table.cpp: builds the 256 palette entries from assets/palette.txt.
#include "palette_table.h"
#include <fstream>
#include <sstream>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

// The library stores six bits per component; two entries are the same colour
// to the game when these agree.
static int stored(RGB8 c) {
   // Packs the three six-bit values into one 18-bit key. Channel values 200 and 203 both become 50
   // and count as equal; 204 becomes 51.
   return ((c.r >> 2) << 12) | ((c.g >> 2) << 6) | (c.b >> 2);
}

// a + (b - a) * part / whole rounded half up, in integers: the exact halves
// of a ramp (117.5, 237.5) round up on every machine, as x86-64's doubles
// did, where i386's extended precision took them down.
static int mix_component(int a, int b, int part, int whole) {
   return (2 * a * whole + 2 * (b - a) * part + whole) / (2 * whole);
}

RGB8 rgb_mix(RGB8 a, RGB8 b, int part, int whole) {
   RGB8 m;
   m.r = mix_component(a.r, b.r, part, whole);
   m.g = mix_component(a.g, b.g, part, whole);
   m.b = mix_component(a.b, b.b, part, whole);
   return m;
}

std::string palette_load(const char *path, PALETTE_TABLE *table) {
   std::ifstream in(path);
   if (!in)
      return std::string("cannot read ") + path;
   std::vector<RGB8> entries;
   std::map<int, bool> seen;
   std::map<std::string, RGB8> named;
   auto add = [&](RGB8 c) {
      if (seen.count(stored(c)))
         return;
      seen[stored(c)] = true;
      entries.push_back(c);
   };
   std::string line;
   int number = 0;
   while (std::getline(in, line)) {
      number++;
      std::istringstream words(line);
      std::string word;
      if (!(words >> word) || word[0] == '#')
         continue;
      std::string where = std::string(path) + ":" + std::to_string(number) + ": ";
      if (word == "colour") {
         std::string name;
         RGB8 c;
         if (!(words >> name >> c.r >> c.g >> c.b))
            return where + "colour NAME R G B expected";
         if (seen.count(stored(c)))
            return where + name + " repeats an earlier colour";
         named[name] = c;
         table->index_of[name] = (int)entries.size();
         add(c);
      } else if (word == "ramp") {
         std::string a, b;
         int n;
         if (!(words >> a >> b >> n) || !named.count(a) || !named.count(b))
            return where + "ramp A B N expected, with named colours";
         for (int k = 1; k <= n; k++)
            add(rgb_mix(named[a], named[b], k, n + 1));
      } else if (word == "cube") {
         int n;
         if (!(words >> n) || n < 2)
            return where + "cube N expected";
         for (int r = 0; r < n; r++)
            for (int g = 0; g < n; g++)
               for (int b = 0; b < n; b++)
                  add({r * 255 / (n - 1), g * 255 / (n - 1), b * 255 / (n - 1)});
      } else {
         return where + "unknown word " + word;
      }
   }
   if (entries.size() > 256)
      return std::string(path) + ": " + std::to_string(entries.size()) + " entries, 256 at most";
   for (int i = 0; i < 256; i++)
      table->entry[i] = i < (int)entries.size() ? entries[i] : entries[0];
   return "";
}

RGB8 palette_colour(const PALETTE_TABLE *table, const char *name) {
   auto it = table->index_of.find(name);
   if (it == table->index_of.end()) {
      fprintf(stderr, "build_assets: no colour named %s in the palette\n", name);
      exit(1);
   }
   return table->entry[it->second];
}

int palette_nearest(const PALETTE_TABLE *table, RGB8 c) {
   int best = 1;
   // A negative distance means that no entry has been measured yet.
   long best_distance = -1;
   for (int i = 1; i < 256; i++) {
      const RGB8 &e = table->entry[i];
      long dr = e.r - c.r, dg = e.g - c.g, db = e.b - c.b;
      // Weighted toward green, where the eye tells shades apart best.
      long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      // A difference of 10 costs 400 in green, 300 in red and 200 in blue. The strict comparison
      // keeps the earlier entry on a tie.
      if (best_distance < 0 || d < best_distance) {
         best = i;
         best_distance = d;
      }
   }
   return best;
}

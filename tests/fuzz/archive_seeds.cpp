// archive_seeds.cpp: writes small catalogue archives in each form dat can write, as seeds for the
// archive fuzzer.
#include "settings.h"
#include "support/test_archive.h"
#include <stdio.h>
#include <string>

int main(int argc, char **argv) {
   if (argc != 2) {
      fprintf(stderr, "usage: archive_seeds DIRECTORY\n");
      return 2;
   }
   const struct SEED {
      const char *name;
      const char *options;
      int colour_fonts;
   } seeds[] = {
       {"global_lzss_everything.dat", "-c2 -s0", 0},
       {"per_object_names.dat", "-c1 -s1", 1},
       {"stored_stripped.dat", "-c0 -s2", 0},
   };
   for (const SEED &seed : seeds) {
      std::string path = std::string(argv[1]) + "/" + seed.name;
      if (make_test_archive(path.c_str(), TOLVANE_PASSWORD, seed.options, seed.colour_fonts) != 0) {
         fprintf(stderr, "archive_seeds: could not write %s\n", path.c_str());
         return 1;
      }
   }
   return 0;
}

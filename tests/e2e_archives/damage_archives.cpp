// damage_archives.cpp: writes 300 damaged copies of an archive for the
// process test: zero length, wrong passwords, truncations, changed bytes.
#include "support/test_archive.h"
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

// The archive's contents packed again under another password (NULL: none).
static bool repack(const char *src, const char *password, const char *wrong,
                   const std::string &dst) {
   std::vector<unsigned char> stream = read_archive_stream(src, password);
   return !stream.empty() && write_archive_stream(dst.c_str(), stream, wrong, 1) == 0;
}

// The first n bytes of good, as a truncated copy.
static bool write_prefix(const std::string &path, const std::vector<unsigned char> &good,
                         size_t n) {
   return write_file(path, std::vector<unsigned char>(good.data(), good.data() + n));
}

static unsigned long lcg_state = 12345;
static unsigned lcg() {
   lcg_state = lcg_state * 6364136223846793005UL + 1442695040888963407UL;
   return (unsigned)(lcg_state >> 33);
}

int main(int argc, char **argv) {
   if (argc != 4) {
      fprintf(stderr, "usage: damage_archives ARCHIVE PASSWORD OUTDIR\n");
      return 2;
   }
   install_allegro(SYSTEM_NONE, &errno, atexit);
   const char *src = argv[1], *password = argv[2];
   std::string dir = argv[3];
   std::vector<unsigned char> good = read_file_bytes(src);
   size_t size = good.size();
   if (size < 64) {
      fprintf(stderr, "damage_archives: %s is missing or too small\n", src);
      return 1;
   }
   int n = 0;
   auto name = [&](const char *kind) {
      char buf[64];
      snprintf(buf, sizeof buf, "/%03d-%s.dat", n++, kind);
      return dir + buf;
   };
   bool ok = write_file(name("empty"), std::string());
   // Wrong passwords: another one, one letter off, none at all.
   const char *wrong[] = {"not the password", "Kelpy!!?", NULL, "k"};
   for (const char *w : wrong)
      ok = ok && repack(src, password, w, name("password"));
   // Truncations: the first bytes one by one, then spread over the file.
   for (size_t cut = 1; cut <= 16; cut++)
      ok = ok && write_prefix(name("cut"), good, cut);
   for (int i = 0; i < 84; i++)
      ok = ok && write_prefix(name("cut"), good, 16 + (size - 17) * i / 84 + lcg() % 7);
   // One byte changed: every bit pattern at the header, then spread offsets.
   for (int i = 0; i < 100; i++) {
      std::vector<unsigned char> bad = good;
      size_t at = i < 20 ? (size_t)i : (size - 1) * (i - 20) / 80 + lcg() % 13;
      bad[at % size] ^= (unsigned char)(1 + lcg() % 255);
      ok = ok && write_file(name("byte"), bad);
   }
   // Several bytes changed: a short run overwritten, or scattered changes.
   for (int i = 0; i < 95; i++) {
      std::vector<unsigned char> bad = good;
      size_t at = (size - 1) * i / 95;
      if (i % 2) {
         size_t len = 2 + lcg() % 30;
         for (size_t k = 0; k < len && at + k < size; k++)
            bad[at + k] = (unsigned char)lcg();
      } else {
         for (int k = 0; k < 8; k++)
            bad[(at + lcg() % 4096) % size] ^= (unsigned char)(1 + lcg() % 255);
      }
      ok = ok && write_file(name("bytes"), bad);
   }
   if (!ok || n != 300) {
      fprintf(stderr, "damage_archives: could not write the copies (%d)\n", n);
      return 1;
   }
   printf("damage_archives: %d copies in %s\n", n, dir.c_str());
   return 0;
}
END_OF_MAIN()

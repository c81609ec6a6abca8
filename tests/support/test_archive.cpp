// test_archive.cpp: small catalogue archives made with dat, raw access to an archive's stream, and
// the names of the reasons an archive is refused.
#include "test_archive.h"
#include "shell/archive_fault.h"
#include "shell/catalogue.h"
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Builds small catalogue archives by drawing bitmap files and passing them to the dat tool through
// the shell, and reads or rewrites an archive's unpacked bytes so that tests can alter them.
// archive_spans finds where each object lies in such a stream. Scratch files share one temporary
// directory, removed at exit. Allegro's pack-file password is global, so the stream functions set
// it before opening and clear it afterwards.
static void start_bare_library() {
   if (!system_driver)
      install_allegro(SYSTEM_NONE, &errno, atexit);
}

static std::string temp_dir;

static void remove_temp_dir() {
   if (!temp_dir.empty()) {
      std::string command = "rm -rf '" + temp_dir + "'";
      if (system(command.c_str()) != 0)
         fprintf(stderr, "could not remove %s\n", temp_dir.c_str());
   }
}

std::string test_temp_path(const char *name) {
   if (temp_dir.empty()) {
      char pattern[] = "/tmp/tolvane-test-XXXXXX";
      // On failure the bare name is returned, a path in the current directory, and the next call
      // tries again.
      if (!mkdtemp(pattern))
         return name;
      temp_dir = pattern;
      // Reached only when the directory has just been made, so the handler is registered once.
      atexit(remove_temp_dir);
   }
   return temp_dir + "/" + name;
}

// One argument for the shell, in single quotes.
static std::string quoted(const char *s) {
   std::string out = "'";
   for (; *s; s++) {
      // Nothing can be escaped inside single quotes: the string is closed, an escaped quote added
      // and the string reopened, so a'b becomes 'a'\''b'.
      if (*s == '\'')
         out += "'\\''";
      else
         out += *s;
   }
   return out + "'";
}

static PALETTE palette;

static void make_palette() {
   // Palette components run from 0 to 63; entry 100 gets red 25, green 500 % 64 = 52 and blue 38.
   for (int i = 0; i < PAL_SIZE; i++) {
      palette[i].r = i / 4;
      palette[i].g = (i * 5) % 64;
      palette[i].b = 63 - i / 4;
      palette[i].filler = 0;
   }
}

static int save_picture(const std::string &file, int w, int h, int colour) {
   BITMAP *bmp = create_bitmap_ex(8, w, h);
   if (!bmp)
      return -1;
   clear_to_color(bmp, colour);
   putpixel(bmp, 0, 0, 0);
   int rc = save_bitmap(file.c_str(), bmp, palette);
   destroy_bitmap(bmp);
   return rc;
}

// A grid of four glyph cells of w x h, border colour 255 around them, as the
// dat tool grabs a font from an image. Mono fonts use colours 0 and 1 only.
static int save_font_grid(const std::string &file, int w, int h, int colour) {
   // Each cell brings one border column and the last 1 closes the grid: w 5 and h 7 give 25 x 9,
   // with cells starting at x 1, 7, 13 and 19.
   BITMAP *bmp = create_bitmap_ex(8, 4 * (w + 1) + 1, h + 2);
   if (!bmp)
      return -1;
   clear_to_color(bmp, 255);
   for (int g = 0; g < 4; g++) {
      int x = 1 + g * (w + 1);
      rectfill(bmp, x, 1, x + w - 1, h, 0);
      // The slope changes with g, so the four glyphs differ.
      line(bmp, x, 1 + g, x + w - 1, h - g, 1);
      if (colour)
         putpixel(bmp, x + w - 1, 1, 2 + g);
   }
   int rc = save_bitmap(file.c_str(), bmp, palette);
   destroy_bitmap(bmp);
   return rc;
}

// dat_options stays unquoted so that the shell splits it into separate options; files must arrive
// quoted, with a space before each name.
static int run_dat(const char *path, const char *password, const char *dat_options,
                   const char *type, const std::string &files) {
   std::string command = std::string("dat -bpp 8 -n0 -007 ") + quoted(password) + " " +
                         dat_options + " " + quoted(path) + " -t " + type + " -a" + files +
                         " >/dev/null";
   return system(command.c_str());
}

// The name dat gives an object type on its command line.
static const char *dat_type(int kind) {
   return kind == DAT_FONT ? "FONT" : kind == DAT_PALETTE ? "PAL" : "BMP";
}

int make_test_archive(const char *path, const char *password, const char *dat_options,
                      int colour_fonts) {
   start_bare_library();
   make_palette();
   // save_bitmap writes through pack files, so a password left set would encrypt the pictures dat
   // has to read.
   packfile_password(NULL);
   // dat adds to an archive that exists, so old objects would stay in it.
   remove(path);
   std::string dir = test_temp_path("src");
   std::string mkdir_command = "mkdir -p " + quoted(dir.c_str());
   if (system(mkdir_command.c_str()) != 0)
      return -1;
   std::string lists[DAT_COUNT];
   int kinds[DAT_COUNT] = {}, runs = 0;
   for (int n = 0; n < DAT_COUNT; n++) {
      char name[32];
      snprintf(name, sizeof name, "/o%02d.bmp", n);
      std::string file = dir + name;
      int rc;
      if (n == DAT_FONT_BODY || n == DAT_FONT_HEADING)
         rc = save_font_grid(file, n == DAT_FONT_BODY ? 5 : 7, n == DAT_FONT_BODY ? 7 : 9,
                             colour_fonts);
      else if (n == DAT_POINTER)
         rc = save_picture(file, 8, 8, 15);
      else if (n == DAT_CORNER)
         rc = save_picture(file, 6, 6, 20);
      else if (n == DAT_GAME_OVER_ART || n == DAT_TITLE_ART)
         rc = save_picture(file, 24 + n - DAT_GAME_OVER_ART, 16, 30);
      else
         rc = save_picture(file, 54, 72, 1 + n);
      if (rc != 0)
         return -1;
      // Runs of one kind, in catalogue order, as dat adds one type a run.
      if (n > 0 && CATALOGUE[n].kind != CATALOGUE[n - 1].kind)
         runs++;
      // Kinds BMP, BMP, FONT, BMP give runs 0, 0, 1, 2 and so three dat calls; merging the BMP
      // groups would break the catalogue order.
      kinds[runs] = CATALOGUE[n].kind;
      lists[runs] += " " + quoted(file.c_str());
   }
   // runs is the index of the last run, not their count, hence the <=.
   for (int i = 0; i <= runs; i++)
      if (run_dat(path, password, dat_options, dat_type(kinds[i]), lists[i]) != 0)
         return -1;
   return 0;
}

// A file that cannot be opened gives an empty stream.
std::vector<unsigned char> read_archive_stream(const char *path, const char *password) {
   start_bare_library();
   std::vector<unsigned char> stream;
   packfile_password(password);
   PACKFILE *f = pack_fopen(path, F_READ_PACKED);
   if (f) {
      int c;
      while ((c = pack_getc(f)) != EOF)
         stream.push_back((unsigned char)c);
      pack_fclose(f);
   }
   packfile_password(NULL);
   return stream;
}

int write_archive_stream(const char *path, const std::vector<unsigned char> &stream,
                         const char *password, int packed) {
   start_bare_library();
   packfile_password(password);
   // Both modes write a leading magic number, so read_archive_stream can open either form.
   PACKFILE *f = pack_fopen(path, packed ? F_WRITE_PACKED : F_WRITE_NOPACK);
   int rc = -1;
   if (f) {
      long n = (long)stream.size();
      rc = pack_fwrite(stream.data(), n, f) == n ? 0 : -1;
      pack_fclose(f);
   }
   packfile_password(NULL);
   return rc;
}

bool write_file(const std::string &path, const void *bytes, size_t size) {
   FILE *f = fopen(path.c_str(), "wb");
   if (!f)
      return false;
   // An empty vector's data may be null, so fwrite is skipped for size 0.
   size_t n = size == 0 ? 0 : fwrite(bytes, 1, size, f);
   // fclose comes first so that the file is closed even after a short write; it also reports
   // errors in flushing the buffer.
   return fclose(f) == 0 && n == size;
}

std::vector<unsigned char> read_file_bytes(const char *path) {
   std::vector<unsigned char> bytes;
   FILE *f = fopen(path, "rb");
   if (!f)
      return bytes;
   int c;
   while ((c = fgetc(f)) != EOF)
      bytes.push_back((unsigned char)c);
   fclose(f);
   return bytes;
}

const char *archive_reason_name(int reason) {
   // Indexed by the reason code, so the order must follow the enum's.
   static const char *const names[ARCHIVE_REASON_COUNT] = {
       "ok",          "missing",       "empty",      "unreadable", "too large",
       "no memory",   "bad magic",     "bad count",  "truncated",  "bad property",
       "bad chunk",   "wrong kind",    "bad bitmap", "wrong size", "bad font",
       "bad palette", "trailing data", "not read",   "not loaded",
   };
   if (reason < 0 || reason >= ARCHIVE_REASON_COUNT)
      return "unknown";
   return names[reason];
}

// Big-endian: bytes 0, 0, 1, 2 give 258. The caller must make sure that four bytes exist at this
// offset.
uint32_t stream_long(const std::vector<unsigned char> &s, size_t at) {
   return ((uint32_t)s[at] << 24) | ((uint32_t)s[at + 1] << 16) | ((uint32_t)s[at + 2] << 8) |
          s[at + 3];
}

// Needs an intact stream, since the counts and lengths in it are followed without bounds checks.
// Objects start at 8, after the magic and the count.
std::vector<ARCHIVE_SPAN> archive_spans(const std::vector<unsigned char> &s) {
   std::vector<ARCHIVE_SPAN> spans;
   size_t at = 8;
   uint32_t count = stream_long(s, 4);
   for (uint32_t n = 0; n < count; n++) {
      ARCHIVE_SPAN span;
      span.start = at;
      // Properties come before their object, each with 12 bytes of header and its body. A 3-byte
      // property at 8 puts the type at 23 and the sizes at 27; a stored size of 100 then ends the
      // object at 135.
      while (stream_long(s, at) == (uint32_t)DAT_PROPERTY)
         at += 12 + stream_long(s, at + 8);
      span.type = at;
      span.sizes = at + 4;
      span.end = at + 12 + stream_long(s, at + 4);
      at = span.end;
      spans.push_back(span);
   }
   return spans;
}

// session_folder.cpp: the game's folder: data.dat as a test wants it and the stand-in xmessage.
#include "session_parts.h"
#include "headless/headless.h"
#include "support/test_archive.h"
#include "shell/catalogue.h"
#include "settings.h"
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

const char E2E_OTHER_PASSWORD[] = "Other!!!";

// The built archive's contents, re-encrypted with a password the game does not know.
static bool write_other_password_archive(const std::string &path) {
   if (!headless_start())
      return false;
   std::vector<unsigned char> stream = read_archive_stream(TOLVANE_DATA_DAT, TOLVANE_PASSWORD);
   // Only the encryption differs from the built archive. An empty stream means that it could not
   // be read; the writer returns 0 on success.
   return !stream.empty() && write_archive_stream(path.c_str(), stream, E2E_OTHER_PASSWORD, 1) == 0;
}

// The built archive with the type of the body font (object 55) made "BMP ".
// data.dat is stripped: each object is its type, two sizes and its bytes.
static bool write_font_as_bitmap_archive(const std::string &path) {
   std::vector<unsigned char> stream = read_archive_stream(TOLVANE_DATA_DAT, TOLVANE_PASSWORD);
   auto long_at = [&](size_t at) {
      // Sizes are stored with the highest byte first: 0, 0, 1, 44 is 300. The casts keep a top
      // byte of 128 or more from overflowing an int.
      return ((size_t)stream[at] << 24) | ((size_t)stream[at + 1] << 16) |
             ((size_t)stream[at + 2] << 8) | stream[at + 3];
   };
   // The first object starts at byte 8. Each has 12 bytes before its data, so one with 300 bytes
   // of data at 8 puts the next at 8 + 12 + 300 = 320.
   size_t at = 8;
   for (int n = 0; n < DAT_FONT_BODY; n++) {
      // The size may be read only when the 12 bytes are there. A size that leads past the end is
      // caught by the next check.
      if (at + 12 > stream.size())
         return false;
      at += 12 + long_at(at + 4);
   }
   // Should the objects ever lie in another order, this fails instead of changing the wrong one.
   if (at + 4 > stream.size() || memcmp(&stream[at], "FONT", 4) != 0)
      return false;
   // Four bytes replace four, so sizes and offsets stay valid and the font's own data now stands
   // under the bitmap type.
   memcpy(&stream[at], "BMP ", 4);
   return write_archive_stream(path.c_str(), stream, TOLVANE_PASSWORD, 1) == 0;
}

static bool prepare_data(const std::string &folder, int data) {
   std::string path = folder + "/data.dat";
   std::string real = read_text_file(TOLVANE_DATA_DAT);
   switch (data) {
   case DATA_REAL:
      return !real.empty() && write_file(path, real);
   case DATA_MISSING:
      return true;
   case DATA_EMPTY:
      return write_file(path, std::string());
   case DATA_TRUNCATED:
      return real.size() > 2 && write_file(path, real.substr(0, real.size() / 2));
   case DATA_OTHER_PASSWORD:
      return write_other_password_archive(path);
   case DATA_DIRECTORY:
      return mkdir(path.c_str(), 0755) == 0;
   case DATA_UNREADABLE:
      return !real.empty() && write_file(path, real) && chmod(path.c_str(), 0) == 0 &&
             chmod(folder.c_str(), 0755) == 0;
   case DATA_FONT_AS_BITMAP:
      return write_font_as_bitmap_archive(path);
   }
   return false;
}

static int remove_entry(const char *path, const struct stat *, int, struct FTW *) {
   // A result other than 0 stops the walk, so the first entry that cannot be removed ends it.
   return remove(path);
}

// The folder and everything in it; symbolic links are removed, not followed.
void remove_folder(const std::string &folder) {
   if (folder.empty())
      return;
   // Emptying a folder needs write and search permission on it, which a test may have taken away.
   chmod(folder.c_str(), 0700);
   // FTW_DEPTH visits the contents before their folder, because remove fails on a folder that is
   // not empty.
   nftw(folder.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

bool game_folder_prepare(X11_SESSION *session, const GAME_OPTIONS &options) {
   if (options.folder.empty()) {
      // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
      // X's.
      char folder[] = "/tmp/tolvane-e2e-XXXXXX";
      if (!mkdtemp(folder))
         return false;
      // Recorded before the data is prepared, so the session knows its folder even if that fails.
      session->folder = folder;
      session->own_folder = true;
      if (!prepare_data(session->folder, options.data))
         return false;
   } else {
      // A folder given by the test is taken as it is: options.data is not applied and own_folder
      // is not set.
      session->folder = options.folder;
   }
   return options.windows_program.empty() || wine_folder_prepare(session->folder, options);
}

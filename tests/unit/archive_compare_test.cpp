// archive_compare_test.cpp: the comparison of another architecture's data.dat
// finds a single changed pixel or palette entry, names it, and lets through
// only the pixels its table names for that architecture.
#include "settings.h"
#include "shell/catalogue.h"
#include "support/test_archive.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <string>
#include <vector>

namespace {

struct CHANGE {
   const char *what;
   const char *arch;
   int object;       // -1: none
   int x, y;         // the pixel of a picture; of the palette, x is the byte
   int exit_code;    // of archive_compare
   const char *line; // a line its output must hold
};

} // namespace

// The byte of an object's content that holds the change: a picture is bits,
// width and height (16 bits each), then its rows.
static size_t changed_byte(const std::vector<unsigned char> &content, const CHANGE &change) {
   if (change.object == DAT_GAME_PALETTE)
      return change.x;
   int w = (content[2] << 8) | content[3];
   return 6 + (size_t)change.y * w + change.x;
}

// The comparison's output and exit status for the real data.dat against a
// copy with one byte of one object's content changed.
static int compare(const CHANGE &change, std::string *out) {
   std::vector<unsigned char> stream = read_archive_stream(TOLVANE_DATA_DAT, TOLVANE_PASSWORD);
   if (stream.empty())
      return -1;
   if (change.object >= 0) {
      ARCHIVE_SPAN span = archive_spans(stream)[change.object];
      std::vector<unsigned char> content(stream.data() + span.sizes + 8,
                                         stream.data() + stream.size());
      stream[span.sizes + 8 + changed_byte(content, change)] ^= 1;
   }
   std::string copy = test_temp_path("other.dat");
   if (write_archive_stream(copy.c_str(), stream, TOLVANE_PASSWORD, 1) != 0)
      return -1;
   std::string command =
       std::string(ARCHIVE_COMPARE) + " " + change.arch + " " + TOLVANE_DATA_DAT + " " + copy;
   FILE *pipe = popen(command.c_str(), "r");
   if (!pipe)
      return -1;
   char buf[512];
   while (fgets(buf, sizeof buf, pipe))
      *out += buf;
   int status = pclose(pipe);
   return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArchiveCompare, NamesEveryChangeAndPassesOnlyTheNamedOnes) {
   const CHANGE changes[] = {
       {"the same archive", "arm64", -1, 0, 0, 0, "0 differences not named, 0 named"},
       {"a card pixel", "arm64", DAT_CARD_FACES + 3, 10, 20, 1, "DIFFERS card_03.bmp (10, 20)"},
       {"a palette entry's green", "arm64", DAT_GAME_PALETTE, 7 * 4 + 1, 0, 1,
        "DIFFERS palette.bmp entry 7"},
       {"a heading pixel named for i386, on i386", "i386", DAT_TITLE_ART, 156, 37, 0,
        "expected title.bmp (156, 37)"},
       {"the same pixel on arm64", "arm64", DAT_TITLE_ART, 156, 37, 1,
        "DIFFERS title.bmp (156, 37)"},
       {"its neighbour on i386", "i386", DAT_TITLE_ART, 157, 37, 1, "DIFFERS title.bmp (157, 37)"},
   };
   for (const CHANGE &change : changes) {
      SCOPED_TRACE(change.what);
      std::string out;
      EXPECT_EQ(compare(change, &out), change.exit_code) << out;
      EXPECT_NE(out.find(change.line), std::string::npos) << out;
   }
}

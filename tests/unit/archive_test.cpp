// archive_test.cpp: the check of data.dat refuses damaged archives for the right reason and loads
// good ones.
#include "shell/archive.h"
#include "shell/catalogue.h"
#include "settings.h"
#include "support/test_archive.h"
#include <allegro.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

// Builds archives, damages them in one chosen way and checks the reason or message with which
// archive_load turns them down, and that sound ones load with the expected objects. The fixture
// makes the archives once; a test then takes an unpacked stream, edits a copy through the byte
// helpers, writes it back as an archive and loads that. Tables pair an edit with the result it
// must give, so a new case is usually one more row. Allegro has to be installed before an archive
// is loaded, and the packfile password is state shared by the whole library, so it is set just
// before a load and cleared right after.
typedef std::vector<unsigned char> BYTES;

// What the game makes of the file: ARCHIVE_OK when archive_load loads it, else
// why it was refused. Whatever the check passes is loaded too, so a pass that
// the library's loader cannot take shows here.
static int check(const std::string &path, const char *password = TOLVANE_PASSWORD) {
   // The starting values are no reason codes, so a load that left the fault untouched would return
   // -1 and match no expected result in the tables.
   ARCHIVE_FAULT fault = {-1, -2, -3};
   packfile_password(password);
   DATAFILE *datafile = archive_load(path.c_str(), &fault);
   // Cleared before anything else runs, because the password would otherwise apply to the next
   // packfile opened in this process.
   packfile_password(NULL);
   if (datafile)
      unload_datafile(datafile);
   // Pointer and reason must agree both ways: a datafile with a fault fails here, and so does a
   // null result that reports ARCHIVE_OK. EXPECT is used because the function still has a value to
   // return.
   EXPECT_EQ(datafile != nullptr, fault.reason == ARCHIVE_OK) << path;
   return fault.reason;
}

// Overwrites four bytes in place, highest first, and does not grow the vector, so at + 4 must not
// pass its end. The value 100 becomes 00 00 00 64 in hex; a negative number passed in arrives as
// its two's complement bits.
static void put_long(BYTES *s, size_t at, uint32_t v) {
   for (int i = 0; i < 4; i++)
      (*s)[at + i] = (unsigned char)(v >> (24 - 8 * i));
}

static void append_long(BYTES *s, uint32_t v) {
   // Room is made first because put_long writes only into bytes that exist.
   s->resize(s->size() + 4);
   put_long(s, s->size() - 4, v);
}

// Keeps the low 16 bits, high byte first: 54 becomes 00 36 in hex, the form of the depth, width
// and height in a bitmap's content.
static void append_word(BYTES *s, int v) {
   s->push_back((unsigned char)(v >> 8));
   s->push_back((unsigned char)v);
}

// Copies the object with its property records, type and both size words, so the result can be put
// in another object's place as it is.
static BYTES object_bytes(const BYTES &s, const ARCHIVE_SPAN &span) {
   return BYTES(s.data() + span.start, s.data() + span.end);
}

// Swaps object n for another, property records included, and leaves the object count alone. The
// new object may have another length, which moves everything behind it, so offsets taken before
// the call are stale for later objects.
static void replace_object(BYTES *s, int n, const BYTES &object) {
   // The spans are worked out afresh from the current stream, which is what lets several
   // replacements follow one another. The stream must still be well formed up to object n.
   ARCHIVE_SPAN span = archive_spans(*s)[n];
   s->erase(s->begin() + (ptrdiff_t)span.start, s->begin() + (ptrdiff_t)span.end);
   s->insert(s->begin() + (ptrdiff_t)span.start, object.begin(), object.end());
}

// Builds an uncompressed object without properties. The content size repeats the stored size as a
// positive number; packed_object writes it negative instead.
static BYTES stored_object(uint32_t type, const BYTES &content) {
   BYTES out;
   append_long(&out, type);
   append_long(&out, content.size());
   append_long(&out, content.size());
   out.insert(out.end(), content.begin(), content.end());
   return out;
}

// Builds a bitmap's content: three 16-bit words, then the rows, one byte per pixel at depth 8 and
// two at depth 16. A card of 8, 54, 72 takes 6 + 3888 = 3894 bytes.
static BYTES bitmap_content(int bits, int w, int h) {
   BYTES out;
   append_word(&out, bits);
   append_word(&out, w);
   append_word(&out, h);
   // Only the added bytes get the value 9; the six header bytes stay as they were.
   out.resize(out.size() + (size_t)w * h * (bits == 8 ? 1 : 2), 9);
   return out;
}

// LZSS data that holds content as literals only: each flag byte 0xFF (or
// fewer bits for the last group) followed by up to eight bytes.
static BYTES packed_object(uint32_t type, const BYTES &content) {
   BYTES packed;
   for (size_t i = 0; i < content.size(); i += 8) {
      size_t group = content.size() - i < 8 ? content.size() - i : 8;
      // One set bit per literal, lowest bits first. A full group gives 0xFF; the 3894 bytes of a
      // card leave a last group of 6, whose flag byte is (1 << 6) - 1 = 63. With 487 flag bytes
      // the card packs to 4381 bytes, longer than it was, which does not matter here.
      packed.push_back((unsigned char)((1 << group) - 1));
      packed.insert(packed.end(), content.data() + i, content.data() + i + group);
   }
   BYTES out;
   append_long(&out, type);
   append_long(&out, packed.size());
   // The minus sign marks the content as compressed; its magnitude is the unpacked length, while
   // the stored size before it counts the packed bytes.
   append_long(&out, -(int32_t)content.size());
   out.insert(out.end(), packed.begin(), packed.end());
   return out;
}

// Builds one property record: the property mark at offset 0, the four-character type at 4, the
// text length at 8 and the text from 12. Tests that falsify the length write at offset 8. The type
// must have at least four characters, and the text may be empty.
static BYTES property(const char *type, const BYTES &text) {
   BYTES out;
   append_long(&out, DAT_PROPERTY);
   append_long(&out, DAT_ID(type[0], type[1], type[2], type[3]));
   append_long(&out, text.size());
   out.insert(out.end(), text.begin(), text.end());
   return out;
}

// A property whose text is a string literal's bytes, without its final NUL.
template <size_t N> static BYTES property(const char *type, const char (&text)[N]) {
   // The length comes from the array and not from a search for NUL, so a NUL inside the literal
   // stays in the text: "a\0b" gives three bytes.
   return property(type, BYTES(text, text + N - 1));
}

// Records belong to the object that follows them, so the new bytes become part of object n and the
// object count stays right. They go ahead of records already there: of two calls for the same
// object, the later one's record comes first.
static void insert_before(BYTES *s, int n, const BYTES &bytes) {
   size_t at = archive_spans(*s)[n].start;
   s->insert(s->begin() + (ptrdiff_t)at, bytes.begin(), bytes.end());
}

// Test archives, made once: every compression and strip form of dat.
struct FORM {
   const char *name;
   const char *options;
   // The first form has to keep mono fonts, since the tests that edit font bytes count on that
   // layout.
   int colour_fonts;
   int objects; // one more when dat adds its information object
};

// The order matters, because tests pick forms by index: 0 supplies the stored stream that most
// edits start from, 1 is used to read back the card colours, and 2 must stay globally packed for
// the old protection mark.
static const FORM forms[] = {
    {"stored_stripped", "-c0 -s2", 0, DAT_COUNT},
    {"per_object_names", "-c1 -s1", 1, DAT_COUNT},
    {"global_everything", "-c2 -s0", 0, DAT_COUNT + 1},
    {"per_object_everything", "-c1 -s0", 1, DAT_COUNT + 1},
};

class ArchiveTest : public ::testing::Test {
 protected:
   // Tests call this again to find what SetUpTestSuite wrote, so a form's name must be unique and
   // fit for a file name.
   static std::string form_path(const FORM &form) { return test_temp_path(form.name) + ".dat"; }

   // Runs once before the first test of the suite. No graphics system is needed, as the bitmaps
   // stay in memory. A failed ASSERT leaves the function, so the forms after it are not made.
   static void SetUpTestSuite() {
      install_allegro(SYSTEM_NONE, &errno, atexit);
      for (const FORM &form : forms)
         ASSERT_EQ(make_test_archive(form_path(form).c_str(), TOLVANE_PASSWORD, form.options,
                                     form.colour_fonts),
                   0)
             << form.name;
   }

   // The archive whose stream has no property records and no compressed objects, so fixed offsets
   // inside an object's content can be edited directly.
   static std::string stored_path() { return form_path(forms[0]); }

   static BYTES stored_stream() {
      return read_archive_stream(stored_path().c_str(), TOLVANE_PASSWORD);
   }

   // Writes a changed stream as a stored archive and checks it.
   static int check_stream(const BYTES &stream, int packed = 0) {
      // The same file name serves for each call, so the result must be taken before the next
      // stream is written. A failed write is reported with EXPECT, since ASSERT cannot be used in
      // a function that returns a value.
      std::string path = test_temp_path("changed.dat");
      EXPECT_EQ(write_archive_stream(path.c_str(), stream, TOLVANE_PASSWORD, packed), 0);
      return check(path);
   }
};

// Loads path through the check and verifies the catalogue as the game uses it.
static void expect_loads(const std::string &path, int objects) {
   packfile_password(TOLVANE_PASSWORD);
   DATAFILE *datafile = archive_load(path.c_str(), NULL);
   packfile_password(NULL);
   // ASSERT leaves only this helper; the calling test goes on after it.
   ASSERT_NE(datafile, nullptr) << path;
   // The loaded array carries no length, so the objects are counted up to the end mark. The
   // information object counts too, which is why the expected number can be one more than
   // DAT_COUNT.
   int count = 0;
   while (datafile[count].type != DAT_END)
      count++;
   EXPECT_EQ(count, objects);
   for (int n = 0; n < DAT_COUNT; n++) {
      // Two fonts and one palette sit at fixed places, and whatever else is in the catalogue must
      // be a bitmap.
      int kind = n == DAT_FONT_BODY || n == DAT_FONT_HEADING ? DAT_FONT
                 : n == DAT_GAME_PALETTE                     ? DAT_PALETTE
                                                             : DAT_BITMAP;
      EXPECT_EQ(datafile[n].type, kind) << "object " << n;
      if (kind == DAT_BITMAP) {
         EXPECT_EQ(bitmap_color_depth(catalogue_bitmap(datafile, n)), 8) << "object " << n;
      }
   }
   // The cards and the back are one run from 0 to DAT_CARD_BACK and share one size.
   for (int n = 0; n <= DAT_CARD_BACK; n++) {
      const BITMAP *card = catalogue_bitmap(datafile, n);
      EXPECT_EQ(card->w, 54) << "object " << n;
      EXPECT_EQ(card->h, 72) << "object " << n;
   }
   const BITMAP *corner = catalogue_bitmap(datafile, DAT_CORNER);
   EXPECT_EQ(corner->w, 6);
   EXPECT_EQ(corner->h, 6);
   EXPECT_TRUE(archive_catalogue_ok(datafile));
   unload_datafile(datafile);
}

TEST_F(ArchiveTest, RealArchivePassesAndLoads) {
   ASSERT_EQ(check(TOLVANE_DATA_DAT), ARCHIVE_OK);
   BYTES stream = read_archive_stream(TOLVANE_DATA_DAT, TOLVANE_PASSWORD);
   // The object count is read from bytes 4 to 7 next, so the stream must hold at least eight.
   ASSERT_GE(stream.size(), 8u);
   // The expected number comes from the archive's own header, because the real archive may or may
   // not carry the information object.
   expect_loads(TOLVANE_DATA_DAT, (int)stream_long(stream, 4));
}

TEST_F(ArchiveTest, EveryFormOfDatPassesAndLoadsInCatalogueOrder) {
   for (const FORM &form : forms) {
      SCOPED_TRACE(form.name);
      EXPECT_EQ(check(form_path(form)), ARCHIVE_OK);
      expect_loads(form_path(form), form.objects);
   }
   // Card n was drawn in colour 1 + n with a transparent top-left pixel.
   packfile_password(TOLVANE_PASSWORD);
   DATAFILE *datafile = archive_load(form_path(forms[1]).c_str(), NULL);
   packfile_password(NULL);
   ASSERT_NE(datafile, nullptr);
   // The colour shows that objects kept their order: object 12 must read 13 at (1, 1), and a swap
   // with a neighbour would show. The pointer is tested only for its transparent corner.
   for (int n = 0; n <= DAT_STOCK_BASE; n++) {
      BITMAP *bmp = catalogue_bitmap(datafile, n);
      EXPECT_EQ(getpixel(bmp, 0, 0), 0) << "object " << n;
      if (n != DAT_POINTER) {
         EXPECT_EQ(getpixel(bmp, 1, 1), 1 + n) << "object " << n;
      }
   }
   unload_datafile(datafile);
}

TEST_F(ArchiveTest, RepackedStreamsPassInBothHeaders) {
   // The same stream behind an "slh!" and an "slh." header.
   for (const std::string &source : {stored_path(), std::string(TOLVANE_DATA_DAT)}) {
      BYTES stream = read_archive_stream(source.c_str(), TOLVANE_PASSWORD);
      ASSERT_FALSE(stream.empty()) << source;
      for (int packed = 0; packed <= 1; packed++)
         EXPECT_EQ(check_stream(stream, packed), ARCHIVE_OK) << source << " packed " << packed;
   }
}

TEST_F(ArchiveTest, FilesThatCannotBeOpenedAreRefused) {
   std::string empty = test_temp_path("empty.dat");
   std::string text = test_temp_path("text.dat");
   std::string unprotected = test_temp_path("unprotected.dat");
   ASSERT_TRUE(write_file(empty, BYTES()));
   // The text starts with the letters of the datafile magic, yet a protected archive needs a
   // packfile header in front, so it is unreadable and not merely of bad magic.
   std::string words = "ALL. this is no archive at all";
   ASSERT_TRUE(write_file(text, BYTES(words.begin(), words.end())));
   // This file appears twice in the table: refused when a password is set and accepted when none
   // is.
   ASSERT_EQ(write_archive_stream(unprotected.c_str(), stored_stream(), NULL, 0), 0);
   // The protection of datafiles older than 4.0 marks a packed file with the
   // new header's last byte XOR 42; the library still opens such a file.
   std::string old_protection = test_temp_path("old_protection.dat");
   BYTES packed_file = read_file_bytes(form_path(forms[2]).c_str());
   // Byte 3, the last of the four header bytes, is changed next, so the file must be longer than
   // that.
   ASSERT_GT(packed_file.size(), 4u);
   packed_file[3] ^= 42;
   ASSERT_TRUE(write_file(old_protection, packed_file));
   const struct CASE {
      std::string path;
      const char *password;
      int reason;
   } cases[] = {
       {test_temp_path("absent.dat"), TOLVANE_PASSWORD, ARCHIVE_MISSING},
       {test_temp_path(""), TOLVANE_PASSWORD, ARCHIVE_NOT_READ}, // a directory
       {empty, TOLVANE_PASSWORD, ARCHIVE_EMPTY},
       {text, TOLVANE_PASSWORD, ARCHIVE_UNREADABLE},
       {stored_path(), "Kelpy!!?", ARCHIVE_UNREADABLE},
       {stored_path(), NULL, ARCHIVE_UNREADABLE},
       {TOLVANE_DATA_DAT, "kelpy!!!", ARCHIVE_UNREADABLE},
       {unprotected, TOLVANE_PASSWORD, ARCHIVE_UNREADABLE},
       {old_protection, TOLVANE_PASSWORD, ARCHIVE_UNREADABLE},
       {unprotected, NULL, ARCHIVE_OK},
   };
   // The message is built only when the comparison fails, so the second and third call of check on
   // a case happen just then.
   for (const CASE &c : cases)
      EXPECT_EQ(check(c.path, c.password), c.reason)
          << c.path << " with " << (c.password ? c.password : "no password") << ": "
          << archive_reason_name(check(c.path, c.password));
}

// Every proper prefix of an archive of four bytes or more unpacks to a proper
// prefix of its stream, which always ends inside a record: truncated. Shorter
// files have no whole packfile header.
TEST_F(ArchiveTest, TruncatedArchivesAreRefused) {
   std::vector<std::string> sources = {TOLVANE_DATA_DAT};
   for (const FORM &form : forms)
      sources.push_back(form_path(form));
   std::string cut_path = test_temp_path("cut.dat");
   for (const std::string &source : sources) {
      BYTES file = read_file_bytes(source.c_str());
      ASSERT_GT(file.size(), 16u) << source;
      // The small cuts lie around the ends of the header records: 4 bytes hold the packfile
      // header, and in a stored archive 12 also take in the magic and the count, so 13 ends one
      // byte into the first object.
      std::vector<size_t> cuts = {1, 2, 3, 4, 5, 8, 11, 12, 13, 16, 20, file.size() - 1};
      for (size_t k = 1; k < 40; k++)
         cuts.push_back(file.size() * k / 40);
      // In a stored archive the stream starts after the four header bytes:
      // cut at every boundary of every object's records, and just inside them.
      BYTES stream = read_archive_stream(source.c_str(), TOLVANE_PASSWORD);
      // Only a stored archive is exactly four bytes longer than its stream, and only there does a
      // stream offset plus 4 give a file offset.
      if (stream.size() + 4 == file.size())
         for (const ARCHIVE_SPAN &span : archive_spans(stream))
            for (size_t at :
                 {span.start, span.type, span.sizes, span.sizes + 4, span.sizes + 8, span.end - 1})
               for (size_t offset : {at, at + 1})
                  cuts.push_back(4 + offset);
      for (size_t cut : cuts) {
         // Cuts must leave a proper prefix. The list can hold the full length, for instance from
         // the end of the last object, and that would be the undamaged archive.
         if (cut >= file.size())
            continue;
         ASSERT_TRUE(write_file(cut_path, BYTES(file.begin(), file.begin() + cut)));
         // With exactly 4 bytes the header is whole and the stream is empty, which already counts
         // as truncated; with 3 the header itself is incomplete.
         int expected = cut < 4 ? ARCHIVE_UNREADABLE : ARCHIVE_TRUNCATED;
         EXPECT_EQ(check(cut_path), expected)
             << source << " cut to " << cut << " bytes: " << archive_reason_name(check(cut_path));
      }
   }
}

// One row of a table: a label for messages, an edit made in place, and the result expected after
// it.
struct CHANGE {
   const char *name;
   std::function<void(BYTES *)> apply;
   // An ARCHIVE_ code in the stream tests, but the expected 1 or 0 of archive_catalogue_ok in
   // LoadedCatalogueIsVerified.
   int reason;
};

// Offsets in the stripped stored stream of the test archive: objects follow
// the count without properties, type, stored size, content size, content.
static size_t content_at(const BYTES &s, int n) {
   // Skips the two 32-bit size words. The result holds only for the stream as it is now, so it is
   // asked for again inside each edit.
   return archive_spans(s)[n].sizes + 8;
}

// Edits single bytes of big-endian fields. The count lies in bytes 4 to 7, so byte 7 sets a small
// count and 0xFF in byte 4 makes it negative. In a font, bytes 5 to 8 and 9 to 12 are the first
// and last character, 13 to 16 the glyph's width and height. In the palette, 4 * 200 + 2 = 802 is
// the third byte of entry 200, where 63 is the highest component.
TEST_F(ArchiveTest, ChangedHeadersAndSizesAreRefusedForTheirReason) {
   // Font 55 is mono with one range 32..35 of 5 x 7 glyphs: size field,
   // range count, flag, first, last, then width and height of glyph 32.
   const CHANGE changes[] = {
       {"unchanged", [](BYTES *) {}, ARCHIVE_OK},
       {"magic", [](BYTES *s) { (*s)[2] = 'M'; }, ARCHIVE_BAD_MAGIC},
       {"old datafile magic", [](BYTES *s) { (*s)[0] = 'a'; }, ARCHIVE_BAD_MAGIC},
       {"one object too few", [](BYTES *s) { (*s)[7] = DAT_COUNT - 1; }, ARCHIVE_BAD_COUNT},
       {"one more without info", [](BYTES *s) { (*s)[7] = DAT_COUNT + 1; }, ARCHIVE_TRUNCATED},
       {"two more", [](BYTES *s) { (*s)[7] = DAT_COUNT + 2; }, ARCHIVE_BAD_COUNT},
       {"count 0", [](BYTES *s) { (*s)[7] = 0; }, ARCHIVE_BAD_COUNT},
       {"count negative", [](BYTES *s) { (*s)[4] = 0xFF; }, ARCHIVE_BAD_COUNT},
       {"type of a card", [](BYTES *s) { (*s)[archive_spans(*s)[0].type + 2] = 'Q'; },
        ARCHIVE_WRONG_KIND},
       {"nested datafile", [](BYTES *s) { put_long(s, archive_spans(*s)[59].type, DAT_FILE); },
        ARCHIVE_WRONG_KIND},
       {"stored size one more", [](BYTES *s) { (*s)[archive_spans(*s)[3].sizes + 3]++; },
        ARCHIVE_BAD_CHUNK},
       {"content size one less", [](BYTES *s) { (*s)[archive_spans(*s)[3].sizes + 7]--; },
        ARCHIVE_BAD_CHUNK},
       {"both sizes one less",
        [](BYTES *s) {
           // Both sizes drop together, so they still agree and the size comparison passes. The
           // refusal has to come from the bitmap itself, whose width and height ask for one byte
           // more than the content has.
           ARCHIVE_SPAN span = archive_spans(*s)[DAT_GAME_PALETTE - 1];
           (*s)[span.sizes + 3]--;
           (*s)[span.sizes + 7]--;
        },
        ARCHIVE_BAD_BITMAP},
       {"stored size past the end", [](BYTES *s) { (*s)[archive_spans(*s)[3].sizes] = 0x7F; },
        ARCHIVE_TRUNCATED},
       {"negative stored size", [](BYTES *s) { (*s)[archive_spans(*s)[3].sizes] = 0x80; },
        ARCHIVE_TRUNCATED},
       {"content size negative", [](BYTES *s) { (*s)[archive_spans(*s)[3].sizes + 4] = 0xFF; },
        ARCHIVE_BAD_CHUNK},
       {"bitmap depth 16", [](BYTES *s) { (*s)[content_at(*s, 5) + 1] = 16; }, ARCHIVE_BAD_BITMAP},
       {"bitmap depth -32",
        [](BYTES *s) {
           (*s)[content_at(*s, 5)] = 0xFF;
           (*s)[content_at(*s, 5) + 1] = 0xE0;
        },
        ARCHIVE_BAD_BITMAP},
       {"bitmap width 53", [](BYTES *s) { (*s)[content_at(*s, 5) + 3] = 53; }, ARCHIVE_BAD_BITMAP},
       {"bitmap height 0", [](BYTES *s) { (*s)[content_at(*s, 5) + 5] = 0; }, ARCHIVE_BAD_BITMAP},
       {"card 72 x 54", // same pixel count, turned
        [](BYTES *s) {
           (*s)[content_at(*s, 7) + 3] = 72;
           (*s)[content_at(*s, 7) + 5] = 54;
        },
        ARCHIVE_WRONG_SIZE},
       {"old 8 x 8 font", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 1] = 8; },
        ARCHIVE_BAD_FONT},
       {"font without ranges", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 3] = 0; },
        ARCHIVE_BAD_FONT},
       {"font with a missing range", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 3] = 2; },
        ARCHIVE_BAD_FONT},
       {"font range flag 2", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 4] = 2; },
        ARCHIVE_BAD_FONT},
       {"font range backwards", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 12] = 31; },
        ARCHIVE_BAD_FONT},
       {"font range of negative characters",
        [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 5] = 0xFF; }, ARCHIVE_BAD_FONT},
       {"glyph width 0", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_HEADING) + 14] = 0; },
        ARCHIVE_BAD_FONT},
       {"glyph height 8 of 7", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 16] = 8; },
        ARCHIVE_BAD_FONT},
       {"palette component 64",
        [](BYTES *s) { (*s)[content_at(*s, DAT_GAME_PALETTE) + (size_t)4 * 200 + 2] = 64; },
        ARCHIVE_BAD_PALETTE},
       {"byte after the last object", [](BYTES *s) { s->push_back(0); }, ARCHIVE_TRAILING_DATA},
   };
   const BYTES stream = stored_stream();
   // Without an information object the palette is the last object, so a byte pushed at the end
   // really lies behind the catalogue.
   ASSERT_EQ(stream_long(stream, 4), (uint32_t)DAT_COUNT);
   // The offsets above assume the fixture's font layout.
   ASSERT_EQ(stream_long(stream, content_at(stream, DAT_FONT_BODY) + 5), 32u);
   ASSERT_EQ(stream_long(stream, content_at(stream, DAT_FONT_BODY) + 9), 35u);
   // Byte 14 is the low half of the first glyph's width: 5 in the body font, and 7 in the heading
   // font.
   ASSERT_EQ(stream[content_at(stream, DAT_FONT_BODY) + 14], 5);
   ASSERT_EQ(stream[content_at(stream, DAT_FONT_HEADING) + 14], 7);
   for (const CHANGE &change : changes) {
      BYTES changed = stream;
      change.apply(&changed);
      int reason = check_stream(changed);
      EXPECT_EQ(reason, change.reason) << change.name << ": " << archive_reason_name(reason);
   }
}

TEST_F(ArchiveTest, ObjectsInTheWrongPlaceOrOfTheWrongSizeAreRefused) {
   const BYTES stream = stored_stream();
   std::vector<ARCHIVE_SPAN> spans = archive_spans(stream);
   // Whole objects are copied out beforehand, so a row can place them in a stream whose own copy
   // has already been replaced.
   BYTES corner = object_bytes(stream, spans[DAT_CORNER]);
   BYTES card = object_bytes(stream, spans[0]);
   BYTES body_font = object_bytes(stream, spans[DAT_FONT_BODY]);
   const CHANGE changes[] = {
       {"too few objects",
        [](BYTES *s) {
           // The palette is cut away and the count lowered to match, so the stream is consistent
           // in itself and only the number of objects is wrong.
           s->resize(archive_spans(*s)[DAT_GAME_PALETTE].start);
           (*s)[7] = DAT_COUNT - 1;
        },
        ARCHIVE_BAD_COUNT},
       {"stock base and font swapped",
        [&](BYTES *s) {
           // Saved before the first replacement, which removes the stock base from the stream.
           BYTES base = object_bytes(*s, archive_spans(*s)[DAT_STOCK_BASE]);
           replace_object(s, DAT_STOCK_BASE, body_font);
           replace_object(s, DAT_FONT_BODY, base);
        },
        ARCHIVE_WRONG_KIND},
       {"a bitmap where a font must be",
        [&](BYTES *s) { replace_object(s, DAT_FONT_HEADING, corner); }, ARCHIVE_WRONG_KIND},
       {"a font where the palette must be",
        [&](BYTES *s) { replace_object(s, DAT_GAME_PALETTE, body_font); }, ARCHIVE_WRONG_KIND},
       {"a 10 x 10 card",
        [](BYTES *s) {
           // The bitmap is well formed, with 6 + 100 bytes for 10 x 10 pixels, so only the
           // comparison with the card size can refuse it.
           replace_object(s, 3, stored_object(DAT_BITMAP, bitmap_content(8, 10, 10)));
        },
        ARCHIVE_WRONG_SIZE},
       {"the corner as card back", [&](BYTES *s) { replace_object(s, DAT_CARD_BACK, corner); },
        ARCHIVE_WRONG_SIZE},
       {"a card as corner", [&](BYTES *s) { replace_object(s, DAT_CORNER, card); },
        ARCHIVE_WRONG_SIZE},
       {"a card as title picture", [&](BYTES *s) { replace_object(s, DAT_TITLE_ART, card); },
        ARCHIVE_OK},
       {"a title picture wider than the screen",
        [](BYTES *s) {
           replace_object(s, DAT_TITLE_ART, stored_object(DAT_BITMAP, bitmap_content(8, 641, 1)));
        },
        ARCHIVE_BAD_BITMAP},
       {"a screen-sized title picture",
        [](BYTES *s) {
           // The largest picture that must pass; the row before, with a width of 641, is one pixel
           // too wide although it is only one row high.
           replace_object(s, DAT_TITLE_ART, stored_object(DAT_BITMAP, bitmap_content(8, 640, 480)));
        },
        ARCHIVE_OK},
       {"a compressed card",
        [](BYTES *s) {
           replace_object(s, 5, packed_object(DAT_BITMAP, bitmap_content(8, 54, 72)));
        },
        ARCHIVE_OK},
       {"a compressed 16-bit card",
        [](BYTES *s) {
           // The packed data is sound and unpacks to 6 + 7776 bytes, so the refusal depends on the
           // depth read from the unpacked content.
           replace_object(s, 5, packed_object(DAT_BITMAP, bitmap_content(16, 54, 72)));
        },
        ARCHIVE_BAD_BITMAP},
       {"a compressed card one stored byte short",
        [](BYTES *s) {
           BYTES object = packed_object(DAT_BITMAP, bitmap_content(8, 54, 72));
           // The stored size at offset 4 is lowered along with the bytes, from 4381 to 4380, so
           // the next object still starts where it should. The data then yields 3893 bytes where
           // 3894 are promised.
           put_long(&object, 4, stream_long(object, 4) - 1);
           object.pop_back();
           replace_object(s, 5, object);
        },
        ARCHIVE_BAD_CHUNK},
       {"a compressed card that unpacks to less",
        [](BYTES *s) {
           BYTES object = packed_object(DAT_BITMAP, bitmap_content(8, 54, 72));
           // The header now promises 6 + 1944 = 1950 bytes, while the data still holds the
           // literals of all 3894.
           put_long(&object, 8, -(int32_t)(6 + 54 * 36));
           replace_object(s, 5, object);
        },
        ARCHIVE_BAD_CHUNK},
       {"a compressed palette with a component of 64",
        [](BYTES *s) {
           BYTES palette(1024, 0);
           // Byte 1021 is 4 * 255 + 1, the second component of the last entry. Since the palette
           // is packed, the value is found only by checking the unpacked bytes.
           palette[1021] = 64;
           replace_object(s, DAT_GAME_PALETTE, packed_object(DAT_PALETTE, palette));
        },
        ARCHIVE_BAD_PALETTE},
       {"a compressed content size of -2^31",
        [](BYTES *s) {
           BYTES object = packed_object(DAT_BITMAP, bitmap_content(8, 54, 72));
           // This value has no positive counterpart in 32 bits, so a plain change of sign cannot
           // give an unpacked length.
           put_long(&object, 8, 0x80000000u);
           replace_object(s, 5, object);
        },
        ARCHIVE_BAD_CHUNK},
   };
   for (const CHANGE &change : changes) {
      BYTES changed = stream;
      change.apply(&changed);
      // Each edit is tried behind both headers, as the outer packing must not change the reason.
      for (int packed = 0; packed <= 1; packed++) {
         int reason = check_stream(changed, packed);
         EXPECT_EQ(reason, change.reason) << change.name << (packed ? " (slh!)" : " (slh.)") << ": "
                                          << archive_reason_name(reason);
      }
   }
}

TEST_F(ArchiveTest, PropertiesAreAcceptedOnlyWhenWellFormed) {
   const std::string ace = "Ace of suit 0 \xC3\xA9";
   const CHANGE changes[] = {
       {"a name",
        [&](BYTES *s) { insert_before(s, 0, property("NAME", BYTES(ace.begin(), ace.end()))); },
        ARCHIVE_OK},
       {"an empty text and two records",
        [](BYTES *s) {
           insert_before(s, DAT_GAME_PALETTE, property("ORIG", BYTES()));
           // Inserted ahead of the ORIG record, so the palette is preceded by DATE with the text
           // "111" and then by ORIG with no text.
           insert_before(s, DAT_GAME_PALETTE, property("DATE", BYTES(3, '1')));
        },
        ARCHIVE_OK},
       {"negative length",
        [](BYTES *s) {
           BYTES record = property("NAME", BYTES());
           // Read as a signed number the length is -1.
           put_long(&record, 8, 0xFFFFFFFFu);
           insert_before(s, 4, record);
        },
        ARCHIVE_BAD_PROPERTY},
       {"overlong UTF-8", [](BYTES *s) { insert_before(s, 4, property("NAME", "a\xC0\x80")); },
        ARCHIVE_BAD_PROPERTY},
       {"cut UTF-8 sequence", [](BYTES *s) { insert_before(s, 4, property("NAME", "a\xE2\x82")); },
        ARCHIVE_BAD_PROPERTY},
       {"NUL in the text", [](BYTES *s) { insert_before(s, 4, property("NAME", "a\0b")); },
        ARCHIVE_BAD_PROPERTY},
       {"unprintable type",
        [](BYTES *s) {
           // The literal is in two pieces because E is a hex digit: written together, the escape
           // would take it in and the type would lose a character.
           insert_before(s, 4,
                         property("NA\x01"
                                  "E",
                                  {'a'}));
        },
        ARCHIVE_BAD_PROPERTY},
       {"length past the end",
        [](BYTES *s) {
           BYTES record = property("NAME", BYTES());
           put_long(&record, 8, 100);
           // The stream now ends where the palette's type stood. The record appended there
           // announces 100 bytes of text, and only 20 follow.
           s->resize(archive_spans(*s)[DAT_GAME_PALETTE].type);
           s->insert(s->end(), record.begin(), record.end());
           s->insert(s->end(), 20, 'x');
        },
        ARCHIVE_TRUNCATED},
       {"a property after the last object",
        [](BYTES *s) {
           // The object count is unchanged, so the record belongs to no object and is left-over
           // data.
           BYTES record = property("NAME", {'x'});
           s->insert(s->end(), record.begin(), record.end());
        },
        ARCHIVE_TRAILING_DATA},
   };
   const BYTES stream = stored_stream();
   for (const CHANGE &change : changes) {
      BYTES changed = stream;
      change.apply(&changed);
      int reason = check_stream(changed);
      EXPECT_EQ(reason, change.reason) << change.name << ": " << archive_reason_name(reason);
   }
}

TEST_F(ArchiveTest, RealArchiveWithChangedCountIsRefused) {
   const BYTES stream = read_archive_stream(TOLVANE_DATA_DAT, TOLVANE_PASSWORD);
   ASSERT_GE(stream.size(), 8u);
   const CHANGE changes[] = {
       {"magic", [](BYTES *s) { (*s)[3] = ','; }, ARCHIVE_BAD_MAGIC},
       {"one object too few", [](BYTES *s) { put_long(s, 4, DAT_COUNT - 1); }, ARCHIVE_BAD_COUNT},
       {"two more", [](BYTES *s) { put_long(s, 4, DAT_COUNT + 2); }, ARCHIVE_BAD_COUNT},
       {"count 2^31", [](BYTES *s) { put_long(s, 4, 0x80000000u); }, ARCHIVE_BAD_COUNT},
       {"one byte more", [](BYTES *s) { s->push_back(1); }, ARCHIVE_TRAILING_DATA},
   };
   for (const CHANGE &change : changes) {
      BYTES changed = stream;
      change.apply(&changed);
      // Written with the packed header, so the changed fields are reached only after unpacking.
      int reason = check_stream(changed, 1);
      EXPECT_EQ(reason, change.reason) << change.name << ": " << archive_reason_name(reason);
   }
}

TEST_F(ArchiveTest, LoadedCatalogueIsVerified) {
   // A hand-made array: the catalogue's bitmaps, fonts and palette of the right kinds in place.
   static DATAFILE entries[DAT_COUNT + 2];
   static PALETTE palette;
   BITMAP *card = create_bitmap_ex(8, 54, 72);
   BITMAP *corner = create_bitmap_ex(8, 6, 6);
   BITMAP *deep = create_bitmap_ex(16, 54, 72);
   // Restores the whole catalogue before each edit, so the rows do not depend on one another. One
   // card bitmap stands in for each bitmap but the corner, which also shows that a pointer or
   // title of card size is accepted.
   auto fill = [&]() {
      for (int n = 0; n < DAT_COUNT; n++) {
         entries[n] = DATAFILE();
         entries[n].type = DAT_BITMAP;
         entries[n].dat = n == DAT_CORNER ? corner : card;
      }
      entries[DAT_FONT_BODY].type = entries[DAT_FONT_HEADING].type = DAT_FONT;
      // Allegro's built-in font serves for both entries.
      entries[DAT_FONT_BODY].dat = entries[DAT_FONT_HEADING].dat = font;
      entries[DAT_GAME_PALETTE].type = DAT_PALETTE;
      entries[DAT_GAME_PALETTE].dat = palette;
      entries[DAT_COUNT] = DATAFILE();
      entries[DAT_COUNT].type = DAT_END;
   };
   const CHANGE changes[] = {
       {"whole", [](BYTES *) {}, 1},
       {"one object short", [](BYTES *) { entries[DAT_GAME_PALETTE].type = DAT_END; }, 0},
       {"one object more",
        [](BYTES *) {
           entries[DAT_COUNT].type = DAT_DATA;
           entries[DAT_COUNT + 1].type = DAT_END;
        },
        0},
       {"grabber information after the catalogue",
        [](BYTES *) {
           entries[DAT_COUNT].type = DAT_ID('i', 'n', 'f', 'o');
           entries[DAT_COUNT + 1].type = DAT_END;
        },
        1},
       {"font as a bitmap", [](BYTES *) { entries[DAT_FONT_BODY].type = DAT_BITMAP; }, 0},
       {"missing object", [](BYTES *) { entries[DAT_POINTER].dat = NULL; }, 0},
       {"16-bit card", [&](BYTES *) { entries[12].dat = deep; }, 0},
       {"corner as card back", [&](BYTES *) { entries[DAT_CARD_BACK].dat = corner; }, 0},
       {"card as corner", [&](BYTES *) { entries[DAT_CORNER].dat = card; }, 0},
   };
   for (const CHANGE &change : changes) {
      fill();
      // These edits change the static array and ignore their argument, so there is no stream to
      // pass.
      change.apply(NULL);
      EXPECT_EQ(archive_catalogue_ok(entries), change.reason) << change.name;
   }
   EXPECT_EQ(archive_catalogue_ok(NULL), 0);
   // The array only borrows its contents: the bitmaps are freed here by hand, and unload_datafile
   // must not be called on it.
   destroy_bitmap(card);
   destroy_bitmap(corner);
   destroy_bitmap(deep);
}

// The text of a refused archive, as the game prints it on standard error.
static std::string fault_text_of(const std::string &path, const char *password = TOLVANE_PASSWORD) {
   // As in check, values that are no real fault, so the text can come out right only if
   // archive_load filled the struct.
   ARCHIVE_FAULT fault = {-1, -2, -3};
   packfile_password(password);
   DATAFILE *datafile = archive_load(path.c_str(), &fault);
   packfile_password(NULL);
   EXPECT_EQ(datafile, nullptr) << path;
   if (datafile)
      unload_datafile(datafile);
   char text[256];
   archive_fault_text(&fault, text, sizeof text);
   // The return type is std::string, so the text is copied out before the local buffer goes.
   return text;
}

// Like CHANGE, but the expectation is the message after the common opening that the test puts in
// front of it.
struct TEXT_CHANGE {
   const char *name;
   std::function<void(BYTES *)> apply;
   std::string text;
};

TEST_F(ArchiveTest, FaultTextsSayWhatIsWrongAndWhere) {
   // Faults found inside the stream share this opening, since a wrong password and damage cannot
   // be told apart with certainty.
   const std::string damaged = "damaged or wrong password: ";
   const TEXT_CHANGE changes[] = {
       {"magic", [](BYTES *s) { (*s)[2] = 'M'; }, "not a datafile"},
       {"one object too few", [](BYTES *s) { (*s)[7] = DAT_COUNT - 1; },
        "not " + std::to_string(DAT_COUNT) + " objects"},
       {"type of card 0", [](BYTES *s) { (*s)[archive_spans(*s)[0].type + 2] = 'Q'; },
        "object 0 is not a bitmap"},
       {"a card where font 56 must be",
        [](BYTES *s) {
           // The card is copied from the current stream as a temporary, which is complete before
           // replace_object starts to erase bytes.
           replace_object(s, DAT_FONT_HEADING, object_bytes(*s, archive_spans(*s)[0]));
        },
        "object 56 is not a font"},
       {"stored size of object 3 past the end",
        [](BYTES *s) { (*s)[archive_spans(*s)[3].sizes] = 0x7F; }, "object 3 is cut short"},
       {"content size of object 3 negative",
        [](BYTES *s) { (*s)[archive_spans(*s)[3].sizes + 4] = 0xFF; }, "object 3 is damaged"},
       {"bitmap 5 of depth 16", [](BYTES *s) { (*s)[content_at(*s, 5) + 1] = 16; },
        "object 5 is not a well-formed 8-bit bitmap"},
       {"card 7 turned",
        [](BYTES *s) {
           (*s)[content_at(*s, 7) + 3] = 72;
           (*s)[content_at(*s, 7) + 5] = 54;
        },
        "object 7 is not 54 x 72 pixels"},
       {"font 55 without ranges", [](BYTES *s) { (*s)[content_at(*s, DAT_FONT_BODY) + 3] = 0; },
        "object 55 is not a well-formed font"},
       {"palette component 64",
        [](BYTES *s) { (*s)[content_at(*s, DAT_GAME_PALETTE) + (size_t)4 * 200 + 2] = 64; },
        "object 60 is not a well-formed palette"},
       {"name of object 9 not UTF-8",
        [](BYTES *s) { insert_before(s, 9, property("NAME", "\xC0\x80")); },
        "object 9 has a damaged property"},
       {"byte after the last object", [](BYTES *s) { s->push_back(0); },
        "bytes after the last object"},
   };
   const BYTES stream = stored_stream();
   std::string path = test_temp_path("texts.dat");
   for (const TEXT_CHANGE &change : changes) {
      BYTES changed = stream;
      change.apply(&changed);
      ASSERT_EQ(write_archive_stream(path.c_str(), changed, TOLVANE_PASSWORD, 0), 0);
      EXPECT_EQ(fault_text_of(path), damaged + change.text) << change.name;
   }
}

TEST_F(ArchiveTest, FaultTextsOfFilesThatCannotBeRead) {
   std::string folder = test_temp_path("files");
   // Fails if the folder already exists, so it relies on the temporary directory being fresh for
   // each run.
   ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
   std::string empty = folder + "/empty.dat", loop = folder + "/loop.dat",
               io_error = folder + "/io.dat";
   ASSERT_TRUE(write_file(empty, BYTES()));
   // A relative target is looked up from the link's own folder, so the link leads to itself and
   // opening it fails with ELOOP.
   ASSERT_EQ(symlink("loop.dat", loop.c_str()), 0);
   // A file whose every read fails, even for root.
   ASSERT_EQ(symlink("/proc/self/mem", io_error.c_str()), 0);
   struct FILE_CASE {
      std::string path;
      const char *password;
      std::string text;
   };
   // The system's error texts are compared word for word, so these rows depend on the C library's
   // wording in the current locale. The folder and the device exist but are refused for their
   // kind, before their content matters.
   const FILE_CASE cases[] = {
       {folder + "/none.dat", TOLVANE_PASSWORD, "No such file or directory"},
       {folder, TOLVANE_PASSWORD, "not a regular file"},
       {"/dev/null", TOLVANE_PASSWORD, "not a regular file"},
       {empty, TOLVANE_PASSWORD, "empty file"},
       {loop, TOLVANE_PASSWORD, "Too many levels of symbolic links"},
       {io_error, TOLVANE_PASSWORD, "Input/output error"},
       {stored_path(), "Other!!!",
        "damaged or wrong password: no archive header for this password"},
   };
   for (const FILE_CASE &c : cases)
      EXPECT_EQ(fault_text_of(c.path, c.password), c.text) << c.path;
   // Left without starting values on purpose of the check below: both reason and error must be
   // written by archive_load.
   ARCHIVE_FAULT fault;
   EXPECT_EQ(archive_load((folder + "/none.dat").c_str(), &fault), nullptr);
   EXPECT_EQ(fault.reason, ARCHIVE_MISSING);
   EXPECT_EQ(fault.error, ENOENT);
}

TEST(ArchiveReasonTest, EveryReasonHasItsOwnName) {
   std::vector<std::string> names;
   // Relies on the codes running from 0 without gaps up to ARCHIVE_REASON_COUNT, so a code added
   // without a name of its own fails here.
   for (int reason = 0; reason < ARCHIVE_REASON_COUNT; reason++) {
      std::string name = archive_reason_name(reason);
      EXPECT_NE(name, "unknown") << reason;
      // Compared with the names gathered so far, which covers each pair once.
      for (const std::string &other : names)
         EXPECT_NE(name, other) << reason;
      names.push_back(name);
   }
   // The count is one past the last code and -1 is the value the faults start with; both lie just
   // outside the range and must not be used to index a name.
   EXPECT_STREQ(archive_reason_name(ARCHIVE_REASON_COUNT), "unknown");
   EXPECT_STREQ(archive_reason_name(-1), "unknown");
}

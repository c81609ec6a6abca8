// datafile_check.cpp: the full check of a packed datafile against the catalogue.
//
// The library's load_datafile trusts every size it reads: a stream that ends
// early, a negative length or a font without ranges makes it call through a
// null pointer or read past its buffers. So the whole file is checked first,
// read through the library's own packfile functions with the caller's
// password, and load_datafile sees only a file that passed. The file itself
// is read once, into a private copy that nobody can change, and both the
// check and the load read that copy (archive.cpp). A file that passes the
// check guarantees load_datafile, reading it with the same password, exactly
// this:
//
// - pack_fopen opens it (an "slh!" or "slh." header for this password, not
//   the protection of datafiles older than 4.0) and the unpacked stream is at
//   most DATAFILE_STREAM_LIMIT bytes;
// - the stream is "ALL.", the catalogue's count or one more, and that many
//   objects, and nothing after the last one;
// - before each object only property records: "prop", a type of four
//   printable ASCII characters, a length of 0..PROPERTY_LIMIT that fits in
//   what is left, and that many bytes of well-formed UTF-8 without NUL;
// - object n has the catalogue's kind (shell/catalogue.txt), and the object
//   after the catalogue's, if there is one, is the grabber's "info" object
//   of at most INFO_LIMIT bytes (what dat -s0 writes); nested "FILE" objects and every other kind
//   are refused;
// - every object's stored size fits in what is left. A stored object has
//   equal stored and content sizes. A compressed object (negative content
//   size) is LZSS data that yields its content size exactly at the end of its
//   stored bytes; its content is unpacked with pack_fopen_chunk and checked
//   like a stored one, and the stream around it is read again and compared
//   byte for byte, so the loader's position after each chunk is the checked
//   one;
// - every content has exactly the length its kind needs:
//   bitmap: depth 8, width 1..640, height 1..480, width x height pixels,
//   and the catalogue's size where it gives one;
//   font: the 4.x format (size field 0), 1..FONT_RANGE_LIMIT ranges, each
//   flagged 1 (mono) or 0 (8-bit colour), first <= last, ranges ascending
//   and not overlapping, characters 0..0x10FFFF, at most FONT_GLYPH_LIMIT
//   glyphs in all, each glyph 1..GLYPH_SIZE_LIMIT wide and high with its
//   exact number of bytes;
//   palette: 1024 bytes, every red, green and blue 0..63 (the pad byte is
//   free: dat leaves whatever it had there).
//
// Names, origins and dates in the properties are accepted but never used:
// the game finds objects by index alone.
#include "shell/datafile_check.h"
#include "shell/archive_fault.h"
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum {
   READ_BLOCK = 64 << 10,
   PROPERTY_LIMIT = 4096,
   INFO_LIMIT = 4096,
   FONT_RANGE_LIMIT = 64,
   FONT_GLYPH_LIMIT = 4096,
   GLYPH_SIZE_LIMIT = 128,
   MAX_CHARACTER = 0x10FFFF,
   PALETTE_BYTES = PAL_SIZE * 4,
};

// A window on bytes read so far: every take checks what is left.
struct READER {
   const unsigned char *data;
   long size;
   long pos;
};

// Where one object lies in the unpacked stream.
struct OBJECT_SPAN {
   long sizes_at; // offset of the stored and content size words
   long stored;   // bytes of the object in the stream after the size words
   long content;  // bytes of the object's content once unpacked
   int packed;    // the content is LZSS-compressed on its own
};

static long left(const READER *r) {
   return r->size - r->pos;
}

static int take_long(READER *r, int32_t *value) {
   if (left(r) < 4)
      return 0;
   const unsigned char *p = r->data + r->pos;
   *value = (int32_t)(((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) |
                      (uint32_t)p[3]);
   r->pos += 4;
   return 1;
}

static int take_word(READER *r, int *value) {
   if (left(r) < 2)
      return 0;
   *value = (r->data[r->pos] << 8) | r->data[r->pos + 1];
   r->pos += 2;
   return 1;
}

static int take_byte(READER *r, int *value) {
   if (left(r) < 1)
      return 0;
   *value = r->data[r->pos++];
   return 1;
}

static int skip(READER *r, long n) {
   if (n < 0 || left(r) < n)
      return 0;
   r->pos += n;
   return 1;
}

// The unpacked stream of the whole file, read with pack_fopen and the
// caller's password. The caller frees *data.
static int read_stream(const char *filename, unsigned char **data, long *size) {
   *data = NULL;
   *size = 0;
   PACKFILE *f = pack_fopen(filename, F_READ_PACKED);
   if (!f)
      return ARCHIVE_UNREADABLE;
   // The pre-4.0 protection reads chunk sizes in a way of its own; dat no
   // longer writes it, so such a file is not the game's.
   if (f->normal.flags & PACKFILE_FLAG_OLD_CRYPT) {
      pack_fclose(f);
      return ARCHIVE_UNREADABLE;
   }
   unsigned char *buf = NULL;
   long used = 0;
   int reason = ARCHIVE_OK;
   for (;;) {
      if (used >= DATAFILE_STREAM_LIMIT) {
         reason = ARCHIVE_TOO_LARGE;
         break;
      }
      unsigned char *grown = (unsigned char *)realloc(buf, used + READ_BLOCK);
      if (!grown) {
         reason = ARCHIVE_NO_MEMORY;
         break;
      }
      buf = grown;
      long n = pack_fread(buf + used, READ_BLOCK, f);
      if (n > 0)
         used += n;
      if (n < READ_BLOCK)
         break;
   }
   if (reason == ARCHIVE_OK && pack_ferror(f))
      reason = ARCHIVE_UNREADABLE;
   pack_fclose(f);
   if (reason != ARCHIVE_OK) {
      free(buf);
      return reason;
   }
   *data = buf;
   *size = used;
   return ARCHIVE_OK;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) without NUL, as the loader converts property texts.
static int utf8_ok(const unsigned char *s, long n) {
   long i = 0;
   while (i < n) {
      unsigned c = s[i];
      int more;
      unsigned min;
      if (c == 0)
         return 0;
      if (c < 0x80) {
         i++;
         continue;
      }
      if ((c & 0xE0) == 0xC0) {
         more = 1;
         min = 0x80;
         c &= 0x1F;
      } else if ((c & 0xF0) == 0xE0) {
         more = 2;
         min = 0x800;
         c &= 0x0F;
      } else if ((c & 0xF8) == 0xF0) {
         more = 3;
         min = 0x10000;
         c &= 0x07;
      } else {
         return 0;
      }
      if (n - i <= more)
         return 0;
      for (int k = 1; k <= more; k++) {
         if ((s[i + k] & 0xC0) != 0x80)
            return 0;
         c = (c << 6) | (s[i + k] & 0x3F);
      }
      if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
         return 0;
      i += more + 1;
   }
   return 1;
}

static int printable_id(int32_t id) {
   for (int shift = 0; shift < 32; shift += 8) {
      int c = (int)(((uint32_t)id >> shift) & 0xFF);
      if (c < 0x20 || c > 0x7E)
         return 0;
   }
   return 1;
}

static int bitmap_ok(int slot, READER *r) {
   int bits, w, h;
   if (!take_word(r, &bits) || !take_word(r, &w) || !take_word(r, &h))
      return ARCHIVE_BAD_BITMAP;
   if (bits != 8 || w < 1 || w > DATAFILE_MAX_BITMAP_W || h < 1 || h > DATAFILE_MAX_BITMAP_H)
      return ARCHIVE_BAD_BITMAP;
   if (left(r) != (long)w * h)
      return ARCHIVE_BAD_BITMAP;
   if (!catalogue_size_ok(slot, w, h))
      return ARCHIVE_WRONG_SIZE;
   r->pos = r->size;
   return ARCHIVE_OK;
}

static int font_ok(READER *r) {
   int size_field, ranges;
   if (!take_word(r, &size_field) || size_field != 0)
      return ARCHIVE_BAD_FONT;
   if (!take_word(r, &ranges) || ranges < 1 || ranges > FONT_RANGE_LIMIT)
      return ARCHIVE_BAD_FONT;
   long glyphs = 0;
   int32_t previous_last = -1;
   for (int i = 0; i < ranges; i++) {
      int flag;
      int32_t first, last;
      if (!take_byte(r, &flag) || !take_long(r, &first) || !take_long(r, &last))
         return ARCHIVE_BAD_FONT;
      if ((flag != 0 && flag != 1) || first <= previous_last || last < first ||
          last > MAX_CHARACTER)
         return ARCHIVE_BAD_FONT;
      previous_last = last;
      glyphs += (long)last - first + 1;
      if (glyphs > FONT_GLYPH_LIMIT)
         return ARCHIVE_BAD_FONT;
      for (int32_t c = first; c <= last; c++) {
         int w, h;
         if (!take_word(r, &w) || !take_word(r, &h))
            return ARCHIVE_BAD_FONT;
         if (w < 1 || w > GLYPH_SIZE_LIMIT || h < 1 || h > GLYPH_SIZE_LIMIT)
            return ARCHIVE_BAD_FONT;
         long bytes = flag == 1 ? (long)((w + 7) / 8) * h : (long)w * h;
         if (!skip(r, bytes))
            return ARCHIVE_BAD_FONT;
      }
   }
   return left(r) == 0 ? ARCHIVE_OK : ARCHIVE_BAD_FONT;
}

static int palette_ok(READER *r) {
   if (left(r) != PALETTE_BYTES)
      return ARCHIVE_BAD_PALETTE;
   for (int i = 0; i < PALETTE_BYTES; i++)
      if (i % 4 != 3 && r->data[r->pos + i] > 63)
         return ARCHIVE_BAD_PALETTE;
   r->pos = r->size;
   return ARCHIVE_OK;
}

// The content of the object in slot n, unpacked, checked for its kind.
static int content_ok(int slot, const unsigned char *data, long size) {
   READER r = {data, size, 0};
   switch (catalogue_kind(slot)) {
   case DAT_BITMAP:
      return bitmap_ok(slot, &r);
   case DAT_FONT:
      return font_ok(&r);
   case DAT_PALETTE:
      return palette_ok(&r);
   default:
      return size <= INFO_LIMIT ? ARCHIVE_OK : ARCHIVE_BAD_CHUNK;
   }
}

// The largest content a slot can have; bounds a compressed object before it
// is unpacked.
static long content_limit(int slot) {
   switch (catalogue_kind(slot)) {
   case DAT_BITMAP:
      return 6 + (long)DATAFILE_MAX_BITMAP_W * DATAFILE_MAX_BITMAP_H;
   case DAT_FONT:
      return 4 + 9L * FONT_RANGE_LIMIT +
             (4 + (long)GLYPH_SIZE_LIMIT * GLYPH_SIZE_LIMIT) * FONT_GLYPH_LIMIT;
   case DAT_PALETTE:
      return PALETTE_BYTES;
   default:
      return INFO_LIMIT;
   }
}

// Whether the LZSS data p[0..stored) yields at least out bytes and the
// decoder, stopping as soon as it has out bytes, has used exactly all of
// it. Each flag byte governs the next eight tokens, lowest bit first: a set
// bit is one literal byte, a clear bit a two-byte reference to 3..18 bytes
// already produced.
static int lzss_span_ok(const unsigned char *p, long stored, long out) {
   long in = 0, made = 0;
   while (made < out) {
      if (in >= stored)
         return 0;
      int flags = p[in++];
      for (int bit = 0; bit < 8 && made < out; bit++) {
         if (flags & (1 << bit)) {
            if (stored - in < 1)
               return 0;
            in += 1;
            made += 1;
         } else {
            if (stored - in < 2)
               return 0;
            made += (p[in + 1] & 0x0F) + 3;
            in += 2;
         }
      }
   }
   return in == stored;
}

// Walks the stream: header, count, and every object with its properties.
// Stored contents are checked here; compressed ones are listed in spans.
// *object is the object being read when it stops.
static int check_structure(READER *r, OBJECT_SPAN *spans, int *count_out, int *object) {
   int32_t magic, count;
   if (!take_long(r, &magic))
      return ARCHIVE_TRUNCATED;
   if (magic != DAT_MAGIC)
      return ARCHIVE_BAD_MAGIC;
   if (!take_long(r, &count))
      return ARCHIVE_TRUNCATED;
   if (count != DAT_COUNT && count != DAT_COUNT + 1)
      return ARCHIVE_BAD_COUNT;
   for (int n = 0; n < count; n++) {
      *object = n;
      int32_t type;
      for (;;) {
         if (!take_long(r, &type))
            return ARCHIVE_TRUNCATED;
         if (type != DAT_PROPERTY)
            break;
         int32_t prop_type, length;
         if (!take_long(r, &prop_type) || !take_long(r, &length))
            return ARCHIVE_TRUNCATED;
         if (!printable_id(prop_type) || length < 0 || length > PROPERTY_LIMIT)
            return ARCHIVE_BAD_PROPERTY;
         if (left(r) < length)
            return ARCHIVE_TRUNCATED;
         if (!utf8_ok(r->data + r->pos, length))
            return ARCHIVE_BAD_PROPERTY;
         r->pos += length;
      }
      if (type != catalogue_kind(n))
         return ARCHIVE_WRONG_KIND;
      int32_t stored, content;
      spans[n].sizes_at = r->pos;
      if (!take_long(r, &stored) || !take_long(r, &content))
         return ARCHIVE_TRUNCATED;
      if (stored < 0 || left(r) < stored)
         return ARCHIVE_TRUNCATED;
      spans[n].stored = stored;
      if (content >= 0) {
         if (content != stored)
            return ARCHIVE_BAD_CHUNK;
         spans[n].content = content;
         spans[n].packed = 0;
         int reason = content_ok(n, r->data + r->pos, content);
         if (reason != ARCHIVE_OK)
            return reason;
      } else {
         if (content == INT32_MIN || -(long)content > content_limit(n))
            return ARCHIVE_BAD_CHUNK;
         spans[n].content = -(long)content;
         spans[n].packed = 1;
         if (!lzss_span_ok(r->data + r->pos, stored, spans[n].content))
            return ARCHIVE_BAD_CHUNK;
      }
      r->pos += stored;
   }
   *count_out = count;
   *object = -1;
   return left(r) == 0 ? ARCHIVE_OK : ARCHIVE_TRAILING_DATA;
}

// Reads n bytes of f and compares them with the stream as first read.
static int same_bytes(PACKFILE *f, const unsigned char *expected, long n) {
   unsigned char buf[4096];
   while (n > 0) {
      long part = n < (long)sizeof buf ? n : (long)sizeof buf;
      if (pack_fread(buf, part, f) != part || memcmp(buf, expected, part) != 0)
         return 0;
      expected += part;
      n -= part;
   }
   return 1;
}

// Second reading, for archives with compressed objects: the stream again in
// the loader's order, each compressed object through pack_fopen_chunk as the
// loader reads it, its unpacked content checked, and every byte between the
// chunks compared with the first reading. The comparison, up to the very end
// of the stream, shows that each chunk left the stream where the first
// reading says it ends.
static int check_packed_objects(const char *filename, const READER *stream,
                                const OBJECT_SPAN *spans, int count, int *object) {
   PACKFILE *f = pack_fopen(filename, F_READ_PACKED);
   if (!f)
      return ARCHIVE_UNREADABLE;
   int reason = ARCHIVE_OK;
   long pos = 0;
   for (int n = 0; n < count && reason == ARCHIVE_OK; n++) {
      if (!spans[n].packed)
         continue;
      *object = n;
      if (!same_bytes(f, stream->data + pos, spans[n].sizes_at - pos)) {
         reason = ARCHIVE_BAD_CHUNK;
         break;
      }
      unsigned char *content = (unsigned char *)malloc(spans[n].content);
      PACKFILE *chunk = content ? pack_fopen_chunk(f, FALSE) : NULL;
      if (!chunk) {
         free(content);
         reason = ARCHIVE_NO_MEMORY;
         break;
      }
      // Only the declared content counts: the loader reads no further, and
      // the library's chunk may hand out a byte beyond it.
      if (pack_fread(content, spans[n].content, chunk) != spans[n].content)
         reason = ARCHIVE_BAD_CHUNK;
      else
         reason = content_ok(n, content, spans[n].content);
      f = pack_fclose_chunk(chunk);
      free(content);
      pos = spans[n].sizes_at + 8 + spans[n].stored;
   }
   if (reason == ARCHIVE_OK) {
      *object = -1;
      if (!same_bytes(f, stream->data + pos, stream->size - pos) || pack_getc(f) != EOF)
         reason = ARCHIVE_BAD_CHUNK;
   }
   pack_fclose(f);
   return reason;
}

int datafile_check(const char *filename, int *object) {
   *object = -1;
   unsigned char *data;
   long size;
   int reason = read_stream(filename, &data, &size);
   if (reason != ARCHIVE_OK)
      return reason;
   READER stream = {data, size, 0};
   OBJECT_SPAN spans[DAT_COUNT + 1];
   int count = 0;
   reason = check_structure(&stream, spans, &count, object);
   if (reason == ARCHIVE_OK) {
      int packed = 0;
      for (int n = 0; n < count; n++)
         packed |= spans[n].packed;
      if (packed)
         reason = check_packed_objects(filename, &stream, spans, count, object);
   }
   free(data);
   return reason;
}

// test_archive.h: small catalogue archives made with dat, raw access to an archive's stream and
// to whole files, and the names of the reasons an archive is refused.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

// Writes a whole catalogue (DAT_COUNT objects) to path with the dat tool and the given
// password: cards and back 54 x 72, a small pointer, stock base and pictures,
// two four-glyph fonts (mono, or 8-bit colour when colour_fonts is set), the
// 6 x 6 corner and a palette. dat_options picks compression and stripping,
// e.g. "-c0 -s2". Leaves no password set. Returns 0 on success.
int make_test_archive(const char *path, const char *password, const char *dat_options,
                      int colour_fonts);

// The unpacked stream of an archive opened with password; empty if it cannot
// be opened. Leaves no password set.
std::vector<unsigned char> read_archive_stream(const char *path, const char *password);

// Writes stream as an archive protected with password: LZSS-packed ("slh!")
// when packed is set, else stored ("slh."). Returns 0 on success. Leaves no
// password set.
int write_archive_stream(const char *path, const std::vector<unsigned char> &stream,
                         const char *password, int packed);

// The big-endian 32-bit word at at of an archive's stream.
uint32_t stream_long(const std::vector<unsigned char> &stream, size_t at);

// Where an object lies in a stream: its first property record (or its type
// when it has none), its type, its size words, and one past its end.
struct ARCHIVE_SPAN {
   size_t start, type, sizes, end;
};

// The top-level objects of a stream as laid out by the datafile format:
// property records, type, stored size, content size, stored bytes.
std::vector<ARCHIVE_SPAN> archive_spans(const std::vector<unsigned char> &stream);

// Writes size bytes to path as they are, into a fresh file or over what it
// held; true when every byte reached it. The one writer of the tests' files.
bool write_file(const std::string &path, const void *bytes, size_t size);
// The same for the bytes of a string or a vector.
template <typename BYTES> bool write_file(const std::string &path, const BYTES &bytes) {
   return write_file(path, bytes.data(), bytes.size());
}
std::vector<unsigned char> read_file_bytes(const char *path);

// A path in a fresh private temporary directory, removed at exit.
std::string test_temp_path(const char *name);

// The short name of an archive reason code (ARCHIVE_*), for test output; "unknown" for
// any other number.
const char *archive_reason_name(int reason);

// platform_test.cpp: the Windows platform files without a window, cross-built and run under Wine:
// the counter's arithmetic and the steady clock, the file snapshot and its texts, the current
// folder, the quit flag.
#include "platform/clock.h"
#include "platform/current_folder.h"
#include "platform/file_snapshot.h"
#include "platform/quit_signals.h"
#include "platform/win/counter_nanos.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

struct COUNTER_CASE {
   const char *name;
   long long count, frequency;
};

void PrintTo(const COUNTER_CASE &c, std::ostream *out) {
   *out << c.name;
}

class CounterNanos : public ::testing::TestWithParam<COUNTER_CASE> {};

// The exact value, worked out in 128 bits.
TEST_P(CounterNanos, IsTheExactValueRoundedDown) {
   const COUNTER_CASE &c = GetParam();
   __int128 exact = (__int128)c.count * NANOS_PER_SECOND / c.frequency;
   EXPECT_EQ(counter_nanos(c.count, c.frequency), (long long)exact);
}

const long long DAY = 86400, YEAR = 365 * DAY;

INSTANTIATE_TEST_SUITE_P(
    Counts, CounterNanos,
    ::testing::Values(
        COUNTER_CASE{"Zero", 0, 10000000}, COUNTER_CASE{"JustBelowASecond", 9999999, 10000000},
        COUNTER_CASE{"OneSecond", 10000000, 10000000},
        // count * 10^9 would overflow from about 29 years at 10 MHz on.
        COUNTER_CASE{"HundredYearsAt10MHz", 100 * YEAR * 10000000 + 1234567, 10000000},
        COUNTER_CASE{"TwoHundredDaysAtTheAcpiTimer", 200 * DAY * 3579545 + 3579544, 3579545},
        COUNTER_CASE{"ThirtyDaysAt2_4GHz", 30 * DAY * 2400000000LL + 2399999999LL, 2400000000LL},
        COUNTER_CASE{"OddFrequency", 123456789012345LL, 2929687}),
    [](const ::testing::TestParamInfo<COUNTER_CASE> &param) {
       return std::string(param.param.name);
    });

TEST(SteadyClock, NeverGoesBackAndSleepsUntilTheDueTime) {
   long long last = steady_nanos();
   for (int i = 0; i < 100000; i++) {
      long long now = steady_nanos();
      ASSERT_GE(now, last);
      last = now;
   }
   for (long long wait : {0LL, 1000LL, 1000000LL, 3000000LL, 20000000LL}) {
      long long due = steady_nanos() + wait;
      sleep_until_nanos(due);
      EXPECT_GE(steady_nanos(), due) << "woke before a due time " << wait << " ns ahead";
   }
   // A due time already past returns.
   sleep_until_nanos(steady_nanos() - 1000000000LL);
}

// A scratch folder of its own for each test, the current folder meanwhile.
class FileSnapshot : public ::testing::Test {
 protected:
   char old_folder[MAX_PATH] = "";
   std::string folder;

   void SetUp() override {
      GetCurrentDirectoryA(sizeof old_folder, old_folder);
      char temp[MAX_PATH];
      GetTempPathA(sizeof temp, temp);
      folder = std::string(temp) + "tolvane-snapshot-" + std::to_string(GetCurrentProcessId());
      CreateDirectoryA(folder.c_str(), NULL);
      ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
   }
   void TearDown() override {
      SetCurrentDirectoryA(old_folder);
      std::string command = "rmdir /s /q \"" + folder + "\" >nul 2>nul";
      if (system(command.c_str()) != 0)
         return;
   }
   static void write(const char *name, const std::string &bytes) {
      FILE *out = fopen(name, "wb");
      ASSERT_NE(out, nullptr);
      const size_t written = fwrite(bytes.data(), 1, bytes.size(), out);
      fclose(out);
      ASSERT_EQ(written, bytes.size());
   }
   static std::string read(const char *name) {
      std::string bytes;
      FILE *in = fopen(name, "rb");
      if (!in)
         return "(cannot open)";
      char buf[256];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, in)) > 0)
         bytes.append(buf, n);
      fclose(in);
      return bytes;
   }
};

struct REFUSAL_CASE {
   const char *name;
   const char *file; // "" for a name longer than the snapshot holds
   long limit;
   int code;
   const char *text; // null: the C library's text for the code
};

void PrintTo(const REFUSAL_CASE &c, std::ostream *out) {
   *out << c.name;
}

class FileSnapshotRefuses : public FileSnapshot,
                            public ::testing::WithParamInterface<REFUSAL_CASE> {};

// What the scratch folder holds: data.dat (5 bytes), a folder, and locked.dat
// held open by another handle that shares nothing.
TEST_P(FileSnapshotRefuses, WithItsCodeAndText) {
   const REFUSAL_CASE &c = GetParam();
   write("data.dat", "hello");
   ASSERT_TRUE(CreateDirectoryA("folder.dat", NULL));
   write("locked.dat", "held");
   HANDLE lock = CreateFileA("locked.dat", GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
   ASSERT_NE(lock, INVALID_HANDLE_VALUE);
   std::string name = *c.file ? c.file : std::string(2000, 'a');

   FILE_SNAPSHOT snapshot;
   int code = file_snapshot_take(&snapshot, name.c_str(), c.limit);
   CloseHandle(lock);
   EXPECT_EQ(code, c.code);
   EXPECT_STREQ(file_snapshot_error_text(code), c.text ? c.text : strerror(c.code));
   EXPECT_EQ(snapshot.handle, -1);
   file_snapshot_drop(&snapshot);
   file_snapshot_drop(&snapshot);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileSnapshotRefuses,
    ::testing::Values(
        REFUSAL_CASE{"Missing", "missing.dat", 100, ENOENT, "No such file or directory"},
        REFUSAL_CASE{"MissingFolder", "no-folder\\data.dat", 100, ENOENT,
                     "No such file or directory"},
        REFUSAL_CASE{"WildcardName", "da?a.dat", 100, ENOENT, "No such file or directory"},
        REFUSAL_CASE{"Folder", "folder.dat", 100, SNAPSHOT_NOT_REGULAR, "not a regular file"},
        REFUSAL_CASE{"TooLarge", "data.dat", 4, SNAPSHOT_TOO_LARGE, "too large"},
        REFUSAL_CASE{"LockedByAnother", "locked.dat", 100, EACCES, "Permission denied"},
        // Wine's C library words this one otherwise than Windows'.
        REFUSAL_CASE{"NameTooLong", "", 100, ENAMETOOLONG, nullptr}),
    [](const ::testing::TestParamInfo<REFUSAL_CASE> &param) {
       return std::string(param.param.name);
    });

// While the snapshot holds the file nobody can write it, replace it or
// delete it, and what opens under its name is what was read; once dropped
// all of that works again.
TEST_F(FileSnapshot, HoldsTheFileUnchangedUntilDropped) {
   write("data.dat", "the bytes read");
   write("other.dat", "other bytes");
   FILE_SNAPSHOT snapshot;
   ASSERT_EQ(file_snapshot_take(&snapshot, "data.dat", 100), SNAPSHOT_OK);
   EXPECT_EQ(snapshot.size, 14);
   EXPECT_STREQ(snapshot.name, "data.dat");
   EXPECT_NE(snapshot.handle, -1);

   HANDLE writer = CreateFileA("data.dat", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                               OPEN_EXISTING, 0, NULL);
   EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "opened for writing";
   if (writer != INVALID_HANDLE_VALUE)
      CloseHandle(writer);
   EXPECT_FALSE(MoveFileExA("other.dat", "data.dat", MOVEFILE_REPLACE_EXISTING)) << "replaced";
   EXPECT_FALSE(DeleteFileA("data.dat")) << "deleted";
   EXPECT_EQ(read(snapshot.name), "the bytes read");

   file_snapshot_drop(&snapshot);
   EXPECT_EQ(snapshot.handle, -1);
   EXPECT_TRUE(MoveFileExA("other.dat", "data.dat", MOVEFILE_REPLACE_EXISTING));
   EXPECT_TRUE(DeleteFileA("data.dat"));
}

// The current folder in UTF-8, in the scratch folder and in one named with
// a spade, which no ANSI code page has, and "?" where it does not fit.
TEST_F(FileSnapshot, CurrentFolderIsTheProcesssInUtf8OrAQuestionMark) {
   const wchar_t *spades = L"\u2660 d\u00e9j\u00e0";
   ASSERT_TRUE(CreateDirectoryW(spades, NULL));
   const struct {
      const wchar_t *enter; // a folder to go into first, or none
      std::string expected;
   } cases[] = {{nullptr, folder}, {spades, folder + "\\\xE2\x99\xA0 d\xC3\xA9j\xC3\xA0"}};
   for (const auto &c : cases) {
      if (c.enter) {
         ASSERT_TRUE(SetCurrentDirectoryW(c.enter));
      }
      char buffer[MAX_PATH];
      const int fits = (int)c.expected.size() + 1;
      EXPECT_STREQ(current_folder(buffer, sizeof buffer), c.expected.c_str());
      EXPECT_STREQ(current_folder(buffer, fits), c.expected.c_str());
      EXPECT_STREQ(current_folder(buffer, fits - 1), "?");
      EXPECT_STREQ(current_folder(buffer, 1), "?");
   }
}

// Each request to end, raised twice in a fresh process: the process goes on
// and the flag is set. Without the handlers SIGINT ends the process.
class QuitSignals : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignals, SetTheFlagAndEndNothing) {
   int number = GetParam();
   EXPECT_EXIT(
       {
          if (quit_requested())
             exit(2);
          catch_quit_requests();
          raise(number);
          raise(number);
          exit(quit_requested() ? 7 : 3);
       },
       ::testing::ExitedWithCode(7), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignals, ::testing::Values(SIGINT, SIGTERM, SIGBREAK));

TEST(QuitSignalsNotCaught, SigintEndsTheProcess) {
   EXPECT_EXIT(
       {
          raise(SIGINT);
          exit(7);
       },
       [](int status) { return status != 7; }, "");
}

} // namespace

// archive_fault_test.cpp: data.dat replaced or rewritten over and over while the real game starts:
// it comes up or refuses the archive, and never crashes.
#include "fault_runs.h"
#include "settings.h"
#include "support/test_archive.h"
#include "x11_session.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

typedef std::vector<unsigned char> BYTES;

// How data.dat changes under the game.
enum { BY_SWAPPING, BY_REWRITING };

struct RACE_CASE {
   const char *name;
   int how;
   bool display;
};

void PrintTo(const RACE_CASE &c, std::ostream *out) {
   *out << c.name;
}

// The three versions that take turns as data.dat: the built archive, the
// same objects stored unpacked (another valid archive), and the first half of
// the built one.
struct VERSIONS {
   BYTES real, other, cut;
};

bool make_versions(const std::string &folder, VERSIONS *v) {
   v->real = read_file_bytes(TOLVANE_DATA_DAT);
   BYTES stream = read_archive_stream(TOLVANE_DATA_DAT, TOLVANE_PASSWORD);
   std::string other = folder + "/other.dat";
   if (v->real.empty() || stream.empty() ||
       write_archive_stream(other.c_str(), stream, TOLVANE_PASSWORD, 0) != 0)
      return false;
   v->other = read_file_bytes(other.c_str());
   v->cut.assign(v->real.data(), v->real.data() + v->real.size() / 2);
   return write_file(folder + "/real.dat", v->real) && write_file(folder + "/cut.dat", v->cut) &&
          v->other != v->real;
}

// Replaces data.dat with each version in turn, as fast as it can: a hard
// link under a spare name, renamed over data.dat.
void swap_loop(const std::string &folder, const std::atomic<int> *stop) {
   const char *const versions[] = {"real.dat", "cut.dat", "other.dat", "cut.dat"};
   std::string target = folder + "/data.dat", spare = folder + "/spare.dat";
   for (unsigned i = 0; !stop->load(); i++) {
      unlink(spare.c_str());
      if (link((folder + "/" + versions[i % 4]).c_str(), spare.c_str()) == 0)
         rename(spare.c_str(), target.c_str());
   }
}

// Sleeps a random spell of between a tenth of most_us and most_us microseconds.
void random_spell(std::mt19937 *random, int most_us) {
   std::this_thread::sleep_for(std::chrono::microseconds(
       std::uniform_int_distribution<int>(most_us / 10, most_us)(*random)));
}

// Rewrites data.dat in place, a few kilobytes at a time: the built archive,
// then cut to half, then the other archive over it. The file is held for a
// random spell torn (once, at a random block of each rewrite) and again once
// each version is in place, the whole ones twice as long, so whatever the
// speed of this machine or of the game's read, the game meets a whole archive
// about as often as a broken one.
void rewrite_loop(const std::string &folder, const VERSIONS *v, unsigned seed,
                  const std::atomic<int> *stop) {
   int fd = open((folder + "/data.dat").c_str(), O_WRONLY | O_CREAT, 0644);
   if (fd < 0)
      return;
   std::mt19937 random(seed);
   const BYTES *const versions[] = {&v->real, &v->cut, &v->other, &v->cut};
   for (unsigned i = 0; !stop->load(); i++) {
      const BYTES &bytes = *versions[i % 4];
      size_t blocks = (bytes.size() + 4095) / 4096;
      size_t torn_at = std::uniform_int_distribution<size_t>(1, blocks - 1)(random) * 4096;
      for (size_t at = 0; at < bytes.size() && !stop->load(); at += 4096) {
         if (at == torn_at)
            random_spell(&random, 5000);
         size_t n = bytes.size() - at < 4096 ? bytes.size() - at : 4096;
         if (pwrite(fd, &bytes[at], n, (off_t)at) != (ssize_t)n)
            break;
      }
      if (ftruncate(fd, (off_t)bytes.size()) != 0)
         break;
      random_spell(&random, versions[i % 4] == &v->cut ? 5000 : 10000);
   }
   close(fd);
}

// One start of the game while the loop runs: "up" when its window came and
// Esc ended it with status 0, "refused" for "Error Loading data.dat" with
// status 1, "no window" without a display when the archive loaded, else a
// failure that starts with "FAILED".
std::string one_start(X11_SESSION *session, const std::string &folder, bool display) {
   for (const char *name : {"stdout.txt", "stderr.txt", "xmessage-args"})
      unlink((folder + "/" + name).c_str());
   GAME_OPTIONS options;
   options.folder = folder;
   options.no_display = !display;
   options.stand_in_xmessage = display;
   if (!game_start(session, options))
      return "FAILED to start";
   bool window = false;
   if (display) {
      // The window, or the game's end without one.
      wait_until(20000, 5, [&] {
         session->game_window = find_window(session, "Tolvane", 0);
         return session->game_window != 0 || !game_running(session);
      });
      window = session->game_window != 0;
      if (window && !xdotool(session, {"mousemove", "600", "20", "key", "Escape"}))
         return "FAILED: xdotool";
   }
   if (!game_wait_exit(session, 20000))
      return "FAILED: hung (" + game_threads(session) + ")";
   int status = session->game_status;
   std::string out = read_text_file(folder + "/stdout.txt");
   std::string shown = read_text_file(folder + "/xmessage-args");
   if (WIFSIGNALED(status))
      return "FAILED: " + describe_status(status);
   if (window && exited_with(status, 0))
      return "up";
   bool refused = display ? shown.find("[Error Loading data.dat\n]") != std::string::npos
                          : out == "Error Loading data.dat\n";
   if (!window && exited_with(status, 1) && refused)
      return "refused";
   if (!display && exited_with(status, 1) && out == "Error initializing graphic mode.\n")
      return "no window";
   return "FAILED: " + describe_status(status) + (window ? " after its window" : "") +
          ", shown: " + shown + out;
}

class ArchiveRace : public ::testing::TestWithParam<RACE_CASE> {};

TEST_P(ArchiveRace, TheGameComesUpOrRefusesTheArchiveAndNeverCrashes) {
   const RACE_CASE &c = GetParam();
   char folder_name[] = "/tmp/tolvane-race-XXXXXX";
   ASSERT_NE(mkdtemp(folder_name), nullptr);
   std::string folder = folder_name;
   VERSIONS versions;
   ASSERT_TRUE(make_versions(folder, &versions));
   ASSERT_TRUE(write_file(folder + "/data.dat", versions.real));
   // The stand-in message window returns at once.
   ASSERT_TRUE(write_file(folder + "/xmessage-go", std::string()));

   X11_SESSION session;
   if (c.display) {
      ASSERT_TRUE(session_start(&session));
   }
   unsigned seed = fault_seed();
   printf("%s: changer seed %u (TOLVANE_FAULT_SEED repeats its spells)\n", c.name, seed);
   std::atomic<int> stop{0};
   std::thread changer = c.how == BY_SWAPPING
                             ? std::thread(swap_loop, folder, &stop)
                             : std::thread(rewrite_loop, folder, &versions, seed, &stop);
   const char *loaded = c.display ? "up" : "no window";
   const int runs = fault_runs();
   std::map<std::string, int> outcomes;
   std::string failures;
   int failed = 0;
   for (int run = 0; run < runs; run++) {
      std::string outcome = one_start(&session, folder, c.display);
      if (outcome.compare(0, 6, "FAILED") == 0) {
         failed++;
         failures += "\n  run " + std::to_string(run) + ": " + outcome;
         const size_t detail = outcome.find_first_of(",(");
         if (detail != std::string::npos)
            outcome.resize(detail);
         while (!outcome.empty() && outcome.back() == ' ')
            outcome.pop_back();
      }
      outcomes[outcome]++;
      game_stop(&session);
   }
   stop.store(1);
   changer.join();

   int started = 0;
   for (const auto &outcome : outcomes)
      started += outcome.second;
   std::string summary = std::string(c.name) + ": " + std::to_string(started) + " runs:";
   for (const auto &outcome : outcomes)
      summary += " " + outcome.first + " x" + std::to_string(outcome.second) + ";";
   printf("%s %d failed%s\n", summary.c_str(), failed, failures.c_str());
   EXPECT_EQ(failed, 0) << failures;
   // The loop must have given the game both kinds of file.
   EXPECT_GT(outcomes["refused"], 0) << summary;
   EXPECT_GT(outcomes[loaded], 0) << summary;

   for (const char *name : {"data.dat", "spare.dat", "real.dat", "cut.dat", "other.dat",
                            "stdout.txt", "stderr.txt", "xmessage-args", "xmessage-go"})
      unlink((folder + "/" + name).c_str());
   rmdir(folder.c_str());
}

INSTANTIATE_TEST_SUITE_P(Loops, ArchiveRace,
                         ::testing::Values(RACE_CASE{"SwapNoDisplay", BY_SWAPPING, false},
                                           RACE_CASE{"SwapDisplay", BY_SWAPPING, true},
                                           RACE_CASE{"RewriteNoDisplay", BY_REWRITING, false},
                                           RACE_CASE{"RewriteDisplay", BY_REWRITING, true}),
                         [](const ::testing::TestParamInfo<RACE_CASE> &i) {
                            return std::string(i.param.name);
                         });

} // namespace

// limits_e2e_test.cpp: the real game started under resource limits and
// without /proc: a start-up it cannot finish ends with status 1, its
// message shown (or printed where no thread can be had for the window's
// watcher), and the line on standard error naming the cause.
#include "x11_session.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <string>
#include <vector>

namespace {

struct LIMIT_CASE {
   const char *name;
   std::vector<std::string> wrapper; // what starts the game under the limit
   int data;
   const char *reason; // in the line on standard error
   bool address_space; // a limit the sanitizers' reservations cannot run under
   bool in_namespace;  // the wrapper makes namespaces, which a chroot may not give
};

void PrintTo(const LIMIT_CASE &c, std::ostream *out) {
   *out << c.name;
}

std::vector<std::string> prlimit(const std::string &limit) {
   return {"/usr/bin/prlimit", limit, "--"};
}

// An empty folder over /proc, in a mount namespace of the game's own.
const std::vector<std::string> NO_PROC =
    unshare_command({"--mount", "--propagation", "private", "/bin/sh", "-c",
                     "mount -t tmpfs none /proc && exec \"$0\""});

const LIMIT_CASE CASES[] = {
    {"FileSizeBelowTheArchive", prlimit("--fsize=16384"), DATA_REAL, "file size limit", false,
     false},
    {"FiveOpenFiles", prlimit("--nofile=5"), DATA_REAL, "too many open files", false, false},
    {"NoProc", NO_PROC, DATA_REAL, "no /proc", false, true},
    {"AddressSpace20MB", prlimit("--as=20480000"), DATA_MISSING, "No such file", true, false},
    {"AddressSpace22MB", prlimit("--as=22528000"), DATA_MISSING, "No such file", true, false},
    {"AddressSpace23MB", prlimit("--as=23552000"), DATA_MISSING, "No such file", true, false},
    {"AddressSpace24MB", prlimit("--as=24576000"), DATA_MISSING, "No such file", true, false},
    {"AddressSpace26MB", prlimit("--as=26624000"), DATA_MISSING, "No such file", true, false},
};

class Limits : public ::testing::TestWithParam<LIMIT_CASE> {
 protected:
   X11_SESSION session;
};

TEST_P(Limits, EndWithStatus1TheMessageAndTheCause) {
   const LIMIT_CASE &c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
   if (c.address_space)
      GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
#endif
   std::string why;
   if (c.in_namespace && !wrapper_runs(c.wrapper, &why))
      GTEST_SKIP() << "this machine gives no mount namespace here: " << why;
   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   options.data = c.data;
   options.stand_in_xmessage = true;
   options.wrapper = c.wrapper;
   ASSERT_TRUE(game_start(&session, options));
   // The message shows (the stand-in xmessage has its text) or, where it
   // could not, is printed; either way the game then ends.
   std::string args_path = session.folder + "/xmessage-args";
   struct stat info;
   ASSERT_TRUE(wait_until(
       60000, 25, [&] { return stat(args_path.c_str(), &info) == 0 || !game_running(&session); }))
       << "neither a message nor an end: " << game_threads(&session);
   FILE *go = fopen((session.folder + "/xmessage-go").c_str(), "w");
   ASSERT_NE(go, nullptr);
   fclose(go);
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << game_threads(&session);
   std::string err = read_text_file(session.folder + "/stderr.txt");
   std::string shown = read_text_file(args_path) + read_text_file(session.folder + "/stdout.txt");
   EXPECT_TRUE(WIFEXITED(session.game_status) && WEXITSTATUS(session.game_status) == 1)
       << describe_status(session.game_status) << "; standard error: " << err;
   EXPECT_NE(shown.find("Error Loading data.dat"), std::string::npos)
       << "message: " << shown << "; standard error: " << err;
   EXPECT_NE(err.find(std::string("tolvane: data.dat: ")), std::string::npos) << err;
   EXPECT_NE(err.find(c.reason), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Limits, Limits, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<LIMIT_CASE> &i) {
                            return std::string(i.param.name);
                         });

} // namespace

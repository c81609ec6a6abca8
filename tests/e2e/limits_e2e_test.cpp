// limits_e2e_test.cpp: the real game started under resource limits and
// without /proc: a start-up it cannot finish ends with status 1, its
// message shown (or printed where no thread can be had for the window's
// watcher), and the line on standard error naming the cause where that file
// can take it.
#include "x11_session.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

struct LIMIT_CASE {
   const char *name;
   std::vector<std::string> wrapper; // what starts the game under the limit
   int data;
   const char *reason; // in the line on standard error; NULL where that file takes none
   bool address_space; // a limit the sanitizers' reservations cannot run under
   bool in_namespace;  // the wrapper makes namespaces, which a chroot may not give
   long stdout_held;   // bytes already in the files the game appends to (0: fresh files)
   long stderr_held;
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

// The file size limits are soft ones, as `ulimit -S -f` sets them: the game
// meets them the same, and the stand-in message lifts its own.
const LIMIT_CASE CASES[] = {
    {"FileSizeBelowTheArchive", prlimit("--fsize=16384"), DATA_REAL, "file size limit", false,
     false, 0, 0},
    {"FiveOpenFiles", prlimit("--nofile=5"), DATA_REAL, "too many open files", false, false, 0, 0},
    {"NoProc", NO_PROC, DATA_REAL, "no /proc", false, true, 0, 0},
    {"AddressSpace20MB", prlimit("--as=20480000"), DATA_MISSING, "No such file", true, false, 0, 0},
    {"AddressSpace22MB", prlimit("--as=22528000"), DATA_MISSING, "No such file", true, false, 0, 0},
    {"AddressSpace23MB", prlimit("--as=23552000"), DATA_MISSING, "No such file", true, false, 0, 0},
    {"AddressSpace24MB", prlimit("--as=24576000"), DATA_MISSING, "No such file", true, false, 0, 0},
    {"AddressSpace26MB", prlimit("--as=26624000"), DATA_MISSING, "No such file", true, false, 0, 0},
    // Standard error or output a file past the limit: the line, or the
    // message's copy there, cannot be written, and the game goes on.
    {"StandardErrorAppendedPastTheLimit", prlimit("--fsize=65536:unlimited"), DATA_MISSING, NULL,
     false, false, 0, 100 << 10},
    {"StandardOutputAppendedPastTheLimit", prlimit("--fsize=65536:unlimited"), DATA_MISSING,
     "No such file", false, false, 100 << 10, 0},
    {"NoFileSizeWithoutTheArchive", prlimit("--fsize=0:unlimited"), DATA_MISSING, NULL, false,
     false, 0, 0},
    {"NoFileSizeWithTheArchive", prlimit("--fsize=0:unlimited"), DATA_REAL, NULL, false, false, 0,
     0},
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
   options.stdout_held = c.stdout_held;
   options.stderr_held = c.stderr_held;
   ASSERT_TRUE(game_start(&session, options));
   // The message shows (the stand-in xmessage has its text) or, where it
   // could not, is printed; either way the game then ends.
   std::string args;
   ASSERT_TRUE(wait_message(&session, 60000, &args))
       << "neither a message nor an end: " << game_threads(&session);
   ASSERT_TRUE(release_message(&session));
   ASSERT_TRUE(game_wait_exit(&session, 30000)) << game_threads(&session);
   std::string err = read_text_file(session.folder + "/stderr.txt");
   // A file held full before the game: only its end says anything.
   if (err.size() > 400)
      err = "..." + err.substr(err.size() - 400);
   std::string shown = args + read_text_file(session.folder + "/stdout.txt");
   EXPECT_TRUE(exited_with(session.game_status, 1)) << "standard error: " << err;
   EXPECT_NE(shown.find("Error Loading data.dat"), std::string::npos)
       << "message: " << shown << "; standard error: " << err;
   if (c.reason) {
      EXPECT_NE(err.find(std::string("tolvane: data.dat: ")), std::string::npos) << err;
      EXPECT_NE(err.find(c.reason), std::string::npos) << err;
   } else {
      EXPECT_EQ(err.find("tolvane: "), std::string::npos) << "written past the limit: " << err;
   }
}

INSTANTIATE_TEST_SUITE_P(Limits, Limits, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<LIMIT_CASE> &i) {
                            return std::string(i.param.name);
                         });

// A quit signal while the start-up message shows ends the message program
// and then the game, with /proc and without: the game knows its child from
// the fork, not from a search through /proc.
struct MESSAGE_QUIT_CASE {
   const char *name;
   bool proc;
   int number;
};

void PrintTo(const MESSAGE_QUIT_CASE &c, std::ostream *out) {
   *out << c.name;
}

const MESSAGE_QUIT_CASE MESSAGE_QUITS[] = {
    {"SigtermWithProc", true, SIGTERM}, {"SigtermNoProc", false, SIGTERM},
    {"SighupNoProc", false, SIGHUP},    {"SigintNoProc", false, SIGINT},
    {"SigquitNoProc", false, SIGQUIT},
};

class MessageQuit : public ::testing::TestWithParam<MESSAGE_QUIT_CASE> {
 protected:
   X11_SESSION session;
};

TEST_P(MessageQuit, TakesTheMessageWithTheGame) {
   const MESSAGE_QUIT_CASE &c = GetParam();
   std::string why;
   if (!c.proc && !wrapper_runs(NO_PROC, &why))
      GTEST_SKIP() << "this machine gives no mount namespace here: " << why;
   ASSERT_TRUE(session_start(&session));
   GAME_OPTIONS options;
   options.data = DATA_MISSING;
   if (!c.proc)
      options.wrapper = NO_PROC;
   ASSERT_TRUE(game_start(&session, options));
   ASSERT_NE(find_window(&session, "xmessage", 60000), 0u)
       << "no message window: " << read_text_file(session.folder + "/stderr.txt");
   long sent = now_ms();
   ASSERT_EQ(kill(session.game_pid, c.number), 0);
   ASSERT_TRUE(game_wait_ended(&session, 30000))
       << "the game waits for its message: " << game_threads(&session);
   EXPECT_EQ(game_group_others(&session), 0) << "the message program is left";
   EXPECT_TRUE(wait_until(5000, 5, [&] { return find_window(&session, "xmessage", 0) == 0; }))
       << "the message window stayed";
   printf("%s: the game and its message gone %ld ms after the signal\n", c.name, now_ms() - sent);
   ASSERT_TRUE(game_wait_exit(&session, 5000));
   EXPECT_TRUE(exited_with(session.game_status, 1));
}

INSTANTIATE_TEST_SUITE_P(Limits, MessageQuit, ::testing::ValuesIn(MESSAGE_QUITS),
                         [](const ::testing::TestParamInfo<MESSAGE_QUIT_CASE> &i) {
                            return std::string(i.param.name);
                         });

} // namespace

// sleep_fallback_test.cpp: where the precise sleep is refused (as a strict
// seccomp filter refuses it), frames still wait for their deadlines.
#include "platform/clock.h"
#include "platform/pacing.h"
#include <gtest/gtest.h>
#include <errno.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// The system calls that sleep, as this architecture names them: 32-bit ones
// (i386, armhf) have a 64-bit time version of each, which their C library
// calls for a time that does not fit 32 bits; arm64 has neither poll nor
// select, armhf has _newselect.
const std::vector<long> PRECISE_SLEEPS = {
    SYS_clock_nanosleep,
#ifdef SYS_clock_nanosleep_time64
    SYS_clock_nanosleep_time64,
#endif
#ifdef SYS_nanosleep
    SYS_nanosleep,
#endif
};
const std::vector<long> TIMEOUT_SLEEPS = {
    SYS_ppoll,
#ifdef SYS_ppoll_time64
    SYS_ppoll_time64,
#endif
#ifdef SYS_poll
    SYS_poll,
#endif
#ifdef SYS_select
    SYS_select,
#endif
#ifdef SYS__newselect
    SYS__newselect,
#endif
#ifdef SYS_pselect6
    SYS_pselect6,
#endif
#ifdef SYS_pselect6_time64
    SYS_pselect6_time64,
#endif
};

struct REFUSED_CASE {
   const char *name;
   bool timeouts_too; // the timeout sleeps are refused as well as the precise ones
};

void PrintTo(const REFUSED_CASE &c, std::ostream *out) {
   *out << c.name;
}

// From now on, in this process, the case's calls fail with EPERM. Returns 0,
// or the errno of the prctl that failed.
int refuse(const REFUSED_CASE &c) {
   std::vector<long> calls = PRECISE_SLEEPS;
   if (c.timeouts_too)
      calls.insert(calls.end(), TIMEOUT_SLEEPS.begin(), TIMEOUT_SLEEPS.end());
   std::vector<sock_filter> program;
   program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)));
   for (long call : calls) {
      program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (unsigned)call, 0, 1));
      program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
   }
   program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
   sock_fprog filter = {(unsigned short)program.size(), program.data()};
   if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
       prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
      return errno;
   return 0;
}

// Whether this machine installs the case's filter, tried in a child since a
// filter stays: 0 when it does, else the errno of the refused prctl (qemu-user
// answers EINVAL to PR_SET_SECCOMP); -1 when the child did not run.
int filter_errno(const REFUSED_CASE &c) {
   pid_t child = fork();
   if (child < 0)
      return -1;
   if (child == 0)
      _exit(refuse(c));
   int status = 0;
   if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
      return -1;
   return WEXITSTATUS(status);
}

// Ends the child with a line and status 5 unless the call failed with EPERM,
// as the filter makes it fail. error: the call's error number, 0 if none.
void expect_refused(int error, const char *what) {
   if (error != EPERM) {
      fprintf(stderr, "%s was not refused: %s\n", what, error ? strerror(error) : "it ran");
      exit(5);
   }
}

const struct timespec NO_TIME = {0, 0};

class RefusedSleep : public ::testing::TestWithParam<REFUSED_CASE> {};

// In a child process, since the filter stays. The filter must refuse what the
// clock calls on this architecture, and each wait must end at or after its
// frame's deadline, never before it.
TEST_P(RefusedSleep, FramesStillWaitForTheirDeadlines) {
   const REFUSED_CASE &c = GetParam();
   int refused = filter_errno(c);
   ASSERT_GE(refused, 0) << "the child that installs the filter did not run";
   if (refused > 0)
      GTEST_SKIP() << "no seccomp filter can be installed here: prctl answers \""
                   << strerror(refused) << "\" (qemu-user answers so)";
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(
       {
          if (refuse(c) != 0)
             exit(2);
          expect_refused(clock_nanosleep(CLOCK_MONOTONIC, 0, &NO_TIME, NULL), "clock_nanosleep");
          if (c.timeouts_too)
             expect_refused(ppoll(NULL, 0, &NO_TIME, NULL) < 0 ? errno : 0, "ppoll");
          FRAME_CLOCK clock;
          frame_clock_start(&clock);
          int checked = 0;
          for (int i = 0; i < 12; i++) {
             frame_clock_wait(&clock);
             long long due = clock.start + clock.frame * NANOS_PER_SECOND / FRAMES_PER_SECOND;
             if (clock.frame == 0)
                continue; // a new schedule: the wait ran late, not early
             if (steady_nanos() < due)
                exit(3);
             checked++;
          }
          exit(checked > 0 ? 0 : 4);
       },
       ::testing::ExitedWithCode(0), "");
}

const REFUSED_CASE CASES[] = {
    {"ClockNanosleep", false},
    {"EverySleep", true},
};

INSTANTIATE_TEST_SUITE_P(Sleeps, RefusedSleep, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<REFUSED_CASE> &i) {
                            return std::string(i.param.name);
                         });

} // namespace

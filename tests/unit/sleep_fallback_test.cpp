// sleep_fallback_test.cpp: where the precise sleep is refused (as a strict
// seccomp filter refuses it), frames still wait for their deadlines.
#include "platform/clock.h"
#include "platform/pacing.h"
#include <gtest/gtest.h>
#include <errno.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <string>
#include <vector>

namespace {

struct REFUSED_CASE {
   const char *name;
   std::vector<int> calls; // system calls that fail with EPERM
};

void PrintTo(const REFUSED_CASE &c, std::ostream *out) {
   *out << c.name;
}

// From now on, in this process, the calls fail with EPERM.
bool refuse(const std::vector<int> &calls) {
   std::vector<sock_filter> program;
   program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)));
   for (int call : calls) {
      program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (unsigned)call, 0, 1));
      program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
   }
   program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
   sock_fprog filter = {(unsigned short)program.size(), program.data()};
   return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
          prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

class RefusedSleep : public ::testing::TestWithParam<REFUSED_CASE> {};

// In a child process, since the filter stays. Each wait must end at or
// after its frame's deadline, never before it.
TEST_P(RefusedSleep, FramesStillWaitForTheirDeadlines) {
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   const std::vector<int> &calls = GetParam().calls;
   EXPECT_EXIT(
       {
          if (!refuse(calls))
             exit(2);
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
    {"ClockNanosleep", {SYS_clock_nanosleep, SYS_nanosleep}},
    {"EverySleep", {SYS_clock_nanosleep, SYS_nanosleep, SYS_ppoll, SYS_poll, SYS_select}},
};

INSTANTIATE_TEST_SUITE_P(Sleeps, RefusedSleep, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<REFUSED_CASE> &i) {
                            return std::string(i.param.name);
                         });

} // namespace

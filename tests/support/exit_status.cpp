// exit_status.cpp: how a child process ended, in words and as a check.
#include "exit_status.h"
#include <sys/wait.h>

// Puts the status that waitpid reports into words and into gtest results. Both checks rule out -1,
// the mark of a child not yet reaped, before they use the wait macros, and both take their message
// from describe_status, so a failure names the real ending.
std::string describe_status(int wait_status) {
   if (wait_status == -1)
      return "still running";
   if (WIFEXITED(wait_status))
      return "ended with status " + std::to_string(WEXITSTATUS(wait_status));
   if (WIFSIGNALED(wait_status))
      return "killed by signal " + std::to_string(WTERMSIG(wait_status));
   // A stopped or continued child is neither exited nor killed, so its raw number is given.
   return "wait status " + std::to_string(wait_status);
}

::testing::AssertionResult exited_with(int wait_status, int exit_status) {
   if (wait_status != -1 && WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == exit_status)
      return ::testing::AssertionSuccess() << describe_status(wait_status);
   return ::testing::AssertionFailure()
          << describe_status(wait_status) << ", not with status " << exit_status;
}

::testing::AssertionResult killed_by(int wait_status, int signal_number) {
   if (wait_status != -1 && WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal_number)
      return ::testing::AssertionSuccess() << describe_status(wait_status);
   return ::testing::AssertionFailure()
          << describe_status(wait_status) << ", not killed by signal " << signal_number;
}

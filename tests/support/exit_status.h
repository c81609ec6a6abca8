// exit_status.h: how a child process ended, in words and as a check.
#pragma once
#include <gtest/gtest.h>
#include <string>

// "ended with status N" or "killed by signal S" (-1: "still running"), for messages.
std::string describe_status(int wait_status);

// Whether the wait status says the process ended with this exit status; when
// not, the failure says how it ended.
::testing::AssertionResult exited_with(int wait_status, int exit_status);

// Whether the wait status says the signal ended the process; when not, how it ended.
::testing::AssertionResult killed_by(int wait_status, int signal_number);

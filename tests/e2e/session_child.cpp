// session_child.cpp: waits, files and the child processes the session starts, each with a time
// limit.
#include "session_parts.h"
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include "headless/headless.h"
#include "screen_expect.h"
#include "support/test_archive.h"
#include "shell/catalogue.h"
#include "settings.h"
#include <X11/Xutil.h>
#include <allegro.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

void sleep_ms(int ms) {
   struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
   while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
   }
}

long now_ms() {
   struct timespec ts;
   clock_gettime(CLOCK_MONOTONIC, &ts);
   return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

bool wait_until(int timeout_ms, int pause_ms, const std::function<bool()> &done) {
   long deadline = now_ms() + timeout_ms;
   for (;;) {
      if (done())
         return true;
      if (now_ms() > deadline)
         return false;
      sleep_ms(pause_ms);
   }
}

std::string read_text_file(const std::string &path) {
   std::ifstream in(path, std::ios::binary);
   std::stringstream text;
   text << in.rdbuf();
   return text.str();
}

bool write_file(const std::string &path, const std::string &bytes) {
   std::ofstream out(path, std::ios::binary);
   out << bytes;
   return (bool)out;
}

// In a child: its own process group (so the whole group can be killed), and
// killed with the test program if that dies first.
void child_setup() {
   setpgid(0, 0);
   prctl(PR_SET_PDEATHSIG, SIGKILL);
}

void redirect(int fd, const char *path, int flags) {
   int file = open(path, flags, 0644);
   if (file >= 0) {
      dup2(file, fd);
      close(file);
   }
}

CHILD_COMMAND child_command(const std::string &program, const std::vector<std::string> &args) {
   CHILD_COMMAND c;
   c.program = program;
   c.args = args;
   for (char **e = environ; *e; e++)
      c.env.push_back(*e);
   return c;
}

// Sets name to value in the child's environment, or takes it out when value is null.
void child_env(CHILD_COMMAND *c, const std::string &name, const char *value) {
   std::string prefix = name + "=";
   c->env.erase(std::remove_if(
                    c->env.begin(), c->env.end(),
                    [&](const std::string &e) { return e.compare(0, prefix.size(), prefix) == 0; }),
                c->env.end());
   if (value)
      c->env.push_back(prefix + value);
}

// The argument and environment arrays execve takes; nothing may change the strings afterwards.
void child_ready(CHILD_COMMAND *c) {
   c->argv.clear();
   c->envp.clear();
   for (std::string &a : c->args)
      c->argv.push_back(&a[0]);
   c->argv.push_back(nullptr);
   for (std::string &e : c->env)
      c->envp.push_back(&e[0]);
   c->envp.push_back(nullptr);
}

void child_exec(const CHILD_COMMAND *c) {
   execve(c->program.c_str(), c->argv.data(), c->envp.data());
   _exit(127);
}

// Waits for a child until the deadline; kills its group when it does not end.
bool wait_child(pid_t pid, int timeout_ms, int *status) {
   pid_t done = 0;
   wait_until(timeout_ms, 2, [&] { return (done = waitpid(pid, status, WNOHANG)) != 0; });
   return done == pid;
}

void kill_child(pid_t pid) {
   if (pid <= 0)
      return;
   kill(-pid, SIGKILL);
   kill(pid, SIGKILL);
   int status;
   waitpid(pid, &status, 0);
}

// What a child wrote to standard error, from the pipe's read end (closed here).
static std::string take_errors(int fd) {
   std::string text;
   char chunk[512];
   ssize_t n;
   while ((n = read(fd, chunk, sizeof chunk)) > 0)
      text.append(chunk, (size_t)n);
   close(fd);
   return text;
}

bool run_child(CHILD_COMMAND *c, int timeout_ms, std::string *why) {
   child_ready(c);
   int errors[2];
   if (pipe2(errors, O_CLOEXEC) != 0) {
      *why = std::string("no pipe: ") + strerror(errno);
      return false;
   }
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
      dup2(errors[1], STDERR_FILENO);
      child_exec(c);
   }
   close(errors[1]);
   if (pid < 0) {
      *why = std::string("fork failed: ") + strerror(errno);
      close(errors[0]);
      return false;
   }
   // The read end may not block once the child is gone.
   fcntl(errors[0], F_SETFL, O_NONBLOCK);
   int status;
   long start = now_ms();
   why->clear();
   if (!wait_child(pid, timeout_ms, &status)) {
      kill_child(pid);
      *why = "still running after " + std::to_string(now_ms() - start) + " ms, killed";
   } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      *why = describe_status(status) + " after " + std::to_string(now_ms() - start) + " ms";
   }
   std::string said = take_errors(errors[0]);
   while (!said.empty() && isspace((unsigned char)said.back()))
      said.pop_back();
   if (why->empty())
      return true;
   if (!said.empty())
      *why += ": " + said;
   return false;
}

std::string display_name(const X11_SESSION *session) {
   return ":" + std::to_string(session->display_number);
}

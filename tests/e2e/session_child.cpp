// session_child.cpp: the clock, waits, files and the child processes the session starts, each
// with a time limit.
#include "session_parts.h"
#include "support/test_archive.h"
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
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

// Time, file and process helpers that the rest of the session code builds on. A command is put
// together with child_command, adjusted with child_env and then turned into pointer arrays by
// child_ready before the fork, so the child has little left to do but set itself up and exec.
// run_child waits for the end within a limit and turns a failure into a readable reason, while
// start_child returns at once with a pid and a pipe that the caller must read and close. Timed
// waits go through wait_until, and kill_child both ends and reaps a child.
void sleep_ms(int ms) {
   struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
   while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
   }
}

long long now_ns() {
   struct timespec ts;
   // The monotonic clock does not jump when the system time is set, so deadlines built on it hold.
   clock_gettime(CLOCK_MONOTONIC, &ts);
   return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long now_ms() {
   return (long)(now_ns() / 1000000);
}

bool wait_until(int timeout_ms, int pause_ms, const std::function<bool()> &done) {
   long deadline = now_ms() + timeout_ms;
   for (;;) {
      // The condition is tested before the clock, so it runs at least once even with a timeout of
      // 0, and once more after the sleep that crosses the deadline.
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

// True also when the game ended without a message; a file that was never written then leaves args
// empty.
bool wait_message(X11_SESSION *session, int timeout_ms, std::string *args) {
   std::string path = session->folder + "/xmessage-args";
   struct stat info;
   bool done = wait_until(timeout_ms, 5,
                          [&] { return stat(path.c_str(), &info) == 0 || !game_running(session); });
   *args = read_text_file(path);
   return done;
}

bool release_message(const X11_SESSION *session) {
   return write_file(session->folder + "/xmessage-go", std::string());
}

// In a child: its own process group (so the whole group can be killed), and
// killed with the test program if that dies first.
void child_setup() {
   // kill_child signals the group numbered -pid, which exists only because the child leads a group
   // of its own.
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

// program is the path that gets executed, while args starts with the name the child sees as
// argv[0]. The environment is copied, so child_env changes nothing in the test program.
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
   // The "=" belongs to the prefix: setting DISPLAY must not remove a variable such as DISPLAY_X.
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
   // Reached only when execve fails. _exit skips the exit handlers and stdio buffers inherited
   // from the test program, which would otherwise run or be written twice.
   _exit(127);
}

// Waits for a child until the deadline; kills its group when it does not end.
bool wait_child(pid_t pid, int timeout_ms, int *status) {
   pid_t done = 0;
   // waitpid gives 0 while the child runs, its pid once reaped and -1 on error, so an error ends
   // the wait early but is not reported as success.
   wait_until(timeout_ms, 2, [&] { return (done = waitpid(pid, status, WNOHANG)) != 0; });
   return done == pid;
}

void kill_child(pid_t pid) {
   // Stopped children are stored as -1, and kill with -1 would signal every process it may reach.
   if (pid <= 0)
      return;
   kill(-pid, SIGKILL);
   // Reaches the child itself if it has not yet made its own group.
   kill(pid, SIGKILL);
   int status;
   waitpid(pid, &status, 0);
}

// What a child wrote to a pipe, from its read end (closed here).
static std::string take_output(int fd) {
   std::string text;
   char chunk[512];
   ssize_t n;
   while ((n = read(fd, chunk, sizeof chunk)) > 0)
      text.append(chunk, (size_t)n);
   close(fd);
   return text;
}

bool run_child(CHILD_COMMAND *c, int timeout_ms, std::string *why, std::string *output) {
   child_ready(c);
   int errors[2], out[2] = {-1, -1};
   // Close-on-exec drops the original pipe ends at exec; the copies dup2 makes lose that flag and
   // stay open as the child's standard streams.
   if (pipe2(errors, O_CLOEXEC) != 0 || (output && pipe2(out, O_CLOEXEC) != 0)) {
      *why = std::string("no pipe: ") + strerror(errno);
      return false;
   }
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      if (output)
         dup2(out[1], STDOUT_FILENO);
      else
         redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
      dup2(errors[1], STDERR_FILENO);
      child_exec(c);
   }
   close(errors[1]);
   if (output)
      close(out[1]);
   if (pid < 0) {
      *why = std::string("fork failed: ") + strerror(errno);
      close(errors[0]);
      if (output)
         close(out[0]);
      return false;
   }
   // The read ends may not block once the child is gone.
   fcntl(errors[0], F_SETFL, O_NONBLOCK);
   if (output)
      fcntl(out[0], F_SETFL, O_NONBLOCK);
   int status;
   long start = now_ms();
   why->clear();
   if (!wait_child(pid, timeout_ms, &status)) {
      kill_child(pid);
      *why = "still running after " + std::to_string(now_ms() - start) + " ms, killed";
   } else if (!exited_with(status, 0)) {
      *why = describe_status(status) + " after " + std::to_string(now_ms() - start) + " ms";
   }
   if (output)
      *output = take_output(out[0]);
   std::string said = take_output(errors[0]);
   while (!said.empty() && isspace((unsigned char)said.back()))
      said.pop_back();
   // An empty reason means exit status 0, so error output alone does not fail a run.
   if (why->empty())
      return true;
   if (!said.empty())
      *why += ": " + said;
   return false;
}

pid_t start_child(CHILD_COMMAND *c, const std::string &folder, int *output) {
   child_ready(c);
   int out[2];
   if (pipe2(out, O_CLOEXEC) != 0)
      return -1;
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      // Changed in the child only, so the test program keeps its own working directory.
      if (chdir(folder.c_str()) != 0)
         _exit(127);
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      child_exec(c);
   }
   close(out[1]);
   if (pid < 0) {
      close(out[0]);
      return -1;
   }
   fcntl(out[0], F_SETFL, O_NONBLOCK);
   *output = out[0];
   return pid;
}

std::string display_name(const X11_SESSION *session) {
   return ":" + std::to_string(session->display_number);
}

// session_process.cpp: the game process: started with its options, waited for, described and ended.
#include "session_parts.h"
#include "support/test_archive.h"
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

void game_stop(X11_SESSION *session) {
   kill_child(session->game_pid);
   session->game_pid = -1;
   if (session->own_folder)
      remove_folder(session->folder);
   session->folder.clear();
   session->own_folder = false;
}

// The game's program, its arguments and its environment as the options say.
static CHILD_COMMAND game_command(const X11_SESSION *session, const GAME_OPTIONS &options,
                                  const std::string &program) {
   std::vector<std::string> args = options.wrapper;
   args.push_back(program);
   CHILD_COMMAND game =
       options.windows_program.empty() ? child_command(args[0], args) : wine_game_command(options);
   const char *search_path = getenv("PATH");
   std::string path = search_path ? search_path : "/usr/bin:/bin";
   if (options.stand_in_xmessage)
      path = std::string(E2E_STAND_IN_DIR) + ":" + path;
   std::string display = options.display.empty() ? display_name(session) : options.display;
   child_env(&game, "DISPLAY", options.no_display ? nullptr : display.c_str());
   child_env(&game, "PATH", path.c_str());
   if (options.fixed_time) {
      child_env(&game, "TOLVANE_FIXED_TIME", std::to_string(options.fixed_time).c_str());
      child_env(&game, "LD_PRELOAD", E2E_FIXED_TIME_LIB);
   }
   // Only matters in the sanitizer build: the preloaded shim comes before
   // the sanitizer's runtime. Leaks stay reported, and fail the exit status.
   // LeakSanitizer cannot run under ptrace, as strace runs the game.
   child_env(&game, "ASAN_OPTIONS",
             options.wrapper.empty() ? "verify_asan_link_order=0:detect_leaks=1"
                                     : "verify_asan_link_order=0:detect_leaks=0");
   if (!options.home.empty())
      child_env(&game, "HOME", options.home.c_str());
   for (const std::string &e : options.environment) {
      size_t is = e.find('=');
      child_env(&game, e.substr(0, is), is == std::string::npos ? nullptr : e.c_str() + is + 1);
   }
   child_ready(&game);
   return game;
}

// How the game's standard output or error is opened: appended to what the
// file holds already, or a fresh file.
static int output_flags(long held) {
   return held > 0 ? O_WRONLY | O_APPEND : O_WRONLY | O_CREAT | O_TRUNC;
}

// A file of held bytes, for the game to append to; true when there is none to make.
static bool hold_bytes(const std::string &path, long held) {
   return held <= 0 || write_file(path, std::string((size_t)held, '#'));
}

// In the child: the game's folder and standard files, then the game.
[[noreturn]] static void game_exec(const X11_SESSION *session, const GAME_OPTIONS &options,
                                   const CHILD_COMMAND *game, const std::string &out,
                                   const std::string &err, bool as_nobody) {
   child_setup();
   if (chdir(session->folder.c_str()) != 0)
      _exit(127);
   redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
   int closed_pipe[2];
   if (options.stdout_closed_pipe && pipe(closed_pipe) == 0) {
      close(closed_pipe[0]);
      dup2(closed_pipe[1], STDOUT_FILENO);
      close(closed_pipe[1]);
   } else {
      redirect(STDOUT_FILENO, out.c_str(), output_flags(options.stdout_held));
   }
   redirect(STDERR_FILENO, err.c_str(), output_flags(options.stderr_held));
   if (as_nobody && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(126);
   child_exec(game);
}

bool game_start(X11_SESSION *session, const GAME_OPTIONS &options) {
   game_stop(session);
   if (!game_folder_prepare(session, options))
      return false;
   // Root reads any file: the game runs as nobody where the test needs a
   // file it may not read. It runs a copy in its own folder, which nobody
   // reaches wherever the build lies (a private home folder, say).
   bool as_nobody = options.data == DATA_UNREADABLE && geteuid() == 0;
   std::string program = options.binary.empty() ? TOLVANE_BINARY : options.binary;
   if (as_nobody) {
      std::string copy = session->folder + "/tolvane";
      if (!write_file(copy, read_text_file(program)) || chmod(copy.c_str(), 0755) != 0)
         return false;
      program = copy;
   }
   CHILD_COMMAND game = game_command(session, options, program);
   std::string out = session->folder + "/stdout.txt";
   std::string err = session->folder + "/stderr.txt";
   if (!hold_bytes(out, options.stdout_held) || !hold_bytes(err, options.stderr_held))
      return false;
   pid_t pid = fork();
   if (pid == 0)
      game_exec(session, options, &game, out, err, as_nobody);
   if (pid < 0)
      return false;
   session->game_pid = pid;
   session->game_status = -1;
   return true;
}

// Once the game has ended, but before it is reaped (so that its process group
// cannot be anyone else's yet): whatever it started, a message window say,
// goes with the group; then the game is reaped.
static void reap_game(X11_SESSION *session) {
   kill(-session->game_pid, SIGKILL);
   int status;
   if (waitpid(session->game_pid, &status, 0) == session->game_pid)
      session->game_status = status;
   session->game_pid = -1;
}

bool game_ended(X11_SESSION *session) {
   siginfo_t info;
   memset(&info, 0, sizeof info);
   return waitid(P_PID, (id_t)session->game_pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == session->game_pid;
}

bool game_wait_exit(X11_SESSION *session, int timeout_ms) {
   if (session->game_pid > 0 && !wait_until(timeout_ms, 2, [&] { return game_ended(session); }))
      return false;
   if (session->game_pid > 0)
      reap_game(session);
   return session->game_status != -1;
}

std::string game_threads(const X11_SESSION *session) {
   if (session->game_pid <= 0)
      return "no game";
   std::string proc = "/proc/" + std::to_string(session->game_pid);
   std::string comm = read_text_file(proc + "/comm");
   comm.erase(std::remove(comm.begin(), comm.end(), '\n'), comm.end());
   std::string text = "process " + comm + ";";
   DIR *tasks = opendir((proc + "/task").c_str());
   if (!tasks)
      return text;
   while (const struct dirent *entry = readdir(tasks)) {
      if (entry->d_name[0] == '.')
         continue;
      std::string task = proc + "/task/" + entry->d_name;
      // "tid (name) state ...": the state follows the last ')'.
      std::string stat = read_text_file(task + "/stat");
      size_t end = stat.rfind(')');
      std::string state =
          end != std::string::npos && end + 2 < stat.size() ? stat.substr(end + 2, 1) : "?";
      text += std::string(" ") + entry->d_name + " " + state + " in " +
              read_text_file(task + "/wchan") + ";";
   }
   closedir(tasks);
   return text;
}

bool game_wait_ended(X11_SESSION *session, int timeout_ms) {
   if (session->game_pid > 0 && !wait_until(timeout_ms, 2, [&] { return game_ended(session); }))
      return false;
   return session->game_pid > 0 || session->game_status != -1;
}

// Field 5 of /proc/PID/stat, the process group; the name before it may hold anything.
static pid_t process_group_of(const char *pid) {
   std::string stat = read_text_file(std::string("/proc/") + pid + "/stat");
   size_t end = stat.rfind(')');
   if (end == std::string::npos)
      return -1;
   std::istringstream fields(stat.substr(end + 1));
   char state = 0;
   long ppid = 0, pgrp = 0;
   if (!(fields >> state >> ppid >> pgrp))
      return -1;
   return (pid_t)pgrp;
}

int game_group_others(const X11_SESSION *session) {
   if (session->game_pid <= 0)
      return 0;
   DIR *proc = opendir("/proc");
   if (!proc)
      return 0;
   int others = 0;
   while (const struct dirent *entry = readdir(proc)) {
      char *name_end = nullptr;
      const pid_t pid = (pid_t)strtol(entry->d_name, &name_end, 10);
      if (name_end == entry->d_name || *name_end != '\0')
         continue;
      if (pid > 0 && pid != session->game_pid &&
          process_group_of(entry->d_name) == session->game_pid)
         others++;
   }
   closedir(proc);
   return others;
}

bool game_running(X11_SESSION *session) {
   if (session->game_pid > 0 && game_ended(session))
      reap_game(session);
   return session->game_pid > 0;
}

unsigned long long process_signal_mask(pid_t pid, const char *field) {
   // A line such as "SigBlk:\t0000000000004003".
   std::string status = read_text_file("/proc/" + std::to_string(pid) + "/status");
   size_t at = status.find(std::string("\n") + field + ":");
   return at == std::string::npos ? 0
                                  : strtoull(status.c_str() + at + strlen(field) + 2, nullptr, 16);
}

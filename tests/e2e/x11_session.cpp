// x11_session.cpp: Xvfb, the game process, its window and xdotool, each with a time limit.
#include "x11_session.h"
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
#include <fstream>
#include <sstream>

const char E2E_OTHER_PASSWORD[] = "Other!!!";

void sleep_ms(int ms) {
   struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
   while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
   }
}

static long now_ms() {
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

static bool write_file(const std::string &path, const std::string &bytes) {
   std::ofstream out(path, std::ios::binary);
   out << bytes;
   return (bool)out;
}

// Windows come and go while the tests look at them; a request on a window that
// has just gone must not end the test program.
static int ignore_x_error(Display *, XErrorEvent *) {
   return 0;
}

// In a child: its own process group (so the whole group can be killed), and
// killed with the test program if that dies first.
static void child_setup() {
   setpgid(0, 0);
   prctl(PR_SET_PDEATHSIG, SIGKILL);
}

static void redirect(int fd, const char *path, int flags) {
   int file = open(path, flags, 0644);
   if (file >= 0) {
      dup2(file, fd);
      close(file);
   }
}

// A program to run in a child, its arguments and environment made ready
// before fork. The test program has threads (an archive race's changer, say)
// and one may hold the allocator's lock at the fork: the child then makes
// only calls that take no memory (open, dup2, chdir, execve) until it execs.
struct CHILD_COMMAND {
   std::string program; // the file run; args[0] is the name it is given
   std::vector<std::string> args, env;
   std::vector<char *> argv, envp;
};

static CHILD_COMMAND child_command(const std::string &program,
                                   const std::vector<std::string> &args) {
   CHILD_COMMAND c;
   c.program = program;
   c.args = args;
   for (char **e = environ; *e; e++)
      c.env.push_back(*e);
   return c;
}

// Sets name to value in the child's environment, or takes it out when value is null.
static void child_env(CHILD_COMMAND *c, const std::string &name, const char *value) {
   std::string prefix = name + "=";
   c->env.erase(std::remove_if(
                    c->env.begin(), c->env.end(),
                    [&](const std::string &e) { return e.compare(0, prefix.size(), prefix) == 0; }),
                c->env.end());
   if (value)
      c->env.push_back(prefix + value);
}

// The argument and environment arrays execve takes; nothing may change the strings afterwards.
static void child_ready(CHILD_COMMAND *c) {
   c->argv.clear();
   c->envp.clear();
   for (std::string &a : c->args)
      c->argv.push_back(&a[0]);
   c->argv.push_back(nullptr);
   for (std::string &e : c->env)
      c->envp.push_back(&e[0]);
   c->envp.push_back(nullptr);
}

[[noreturn]] static void child_exec(const CHILD_COMMAND *c) {
   execve(c->program.c_str(), c->argv.data(), c->envp.data());
   _exit(127);
}

// Waits for a child until the deadline; kills its group when it does not end.
static bool wait_child(pid_t pid, int timeout_ms, int *status) {
   long deadline = now_ms() + timeout_ms;
   for (;;) {
      pid_t done = waitpid(pid, status, WNOHANG);
      if (done == pid)
         return true;
      if (done < 0)
         return false;
      if (now_ms() > deadline)
         return false;
      sleep_ms(5);
   }
}

static void kill_child(pid_t pid) {
   if (pid <= 0)
      return;
   kill(-pid, SIGKILL);
   kill(pid, SIGKILL);
   int status;
   waitpid(pid, &status, 0);
}

static std::string display_name(const X11_SESSION *session) {
   return ":" + std::to_string(session->display_number);
}

bool session_start(X11_SESSION *session) {
   int fds[2];
   if (pipe(fds) != 0)
      return false;
   CHILD_COMMAND xvfb = child_command(E2E_XVFB, {"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                 "-screen", "0", "800x600x24", "-nolisten", "tcp"});
   child_ready(&xvfb);
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      close(fds[0]);
      redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
      redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
      child_exec(&xvfb);
   }
   close(fds[1]);
   if (pid < 0) {
      close(fds[0]);
      return false;
   }
   session->xvfb_pid = pid;

   // Xvfb writes the display number it chose once it accepts clients.
   std::string number;
   long deadline = now_ms() + 60000;
   while (number.find('\n') == std::string::npos && now_ms() < deadline) {
      struct pollfd p = {fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
         char buf[16];
         ssize_t n = read(fds[0], buf, sizeof buf);
         if (n <= 0)
            break;
         number.append(buf, (size_t)n);
      }
   }
   close(fds[0]);
   if (number.find('\n') == std::string::npos)
      return false;
   session->display_number = atoi(number.c_str());

   XSetErrorHandler(ignore_x_error);
   while (!session->display && now_ms() < deadline) {
      session->display = XOpenDisplay(display_name(session).c_str());
      if (!session->display)
         sleep_ms(20);
   }
   if (session->test_name.empty()) {
      const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
      if (info) {
         session->test_name = std::string(info->test_suite_name()) + "." + info->name();
         for (char &c : session->test_name)
            if (c == '/')
               c = '_';
      }
   }
   return session->display != nullptr;
}

static int remove_entry(const char *path, const struct stat *, int, struct FTW *) {
   return remove(path);
}

// The folder and everything in it; symbolic links are removed, not followed.
static void remove_folder(const std::string &folder) {
   if (folder.empty())
      return;
   chmod(folder.c_str(), 0700);
   nftw(folder.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

void game_stop(X11_SESSION *session) {
   kill_child(session->game_pid);
   session->game_pid = -1;
   if (session->own_folder)
      remove_folder(session->folder);
   session->folder.clear();
   session->own_folder = false;
}

void session_stop(X11_SESSION *session) {
   game_stop(session);

   if (session->display) {
      XCloseDisplay(session->display);
      session->display = nullptr;
   }
   kill_child(session->xvfb_pid);
   session->xvfb_pid = -1;
}

X11_SESSION::~X11_SESSION() {
   session_stop(this);
}

// The built archive's contents, re-encrypted with a password the game does not know.
static bool write_other_password_archive(const std::string &path) {
   if (!headless_start())
      return false;
   packfile_password(TOLVANE_PASSWORD);
   PACKFILE *in = pack_fopen(TOLVANE_DATA_DAT, F_READ_PACKED);
   if (!in)
      return false;
   std::string bytes;
   char buf[4096];
   long n;
   while ((n = pack_fread(buf, sizeof buf, in)) > 0)
      bytes.append(buf, (size_t)n);
   pack_fclose(in);
   packfile_password(E2E_OTHER_PASSWORD);
   PACKFILE *out = pack_fopen(path.c_str(), F_WRITE_PACKED);
   bool written = out && pack_fwrite(bytes.data(), (long)bytes.size(), out) == (long)bytes.size();
   if (out)
      pack_fclose(out);
   packfile_password(TOLVANE_PASSWORD);
   return written && !bytes.empty();
}

// The built archive with the type of the body font (object 55) made "BMP ".
// data.dat is stripped: each object is its type, two sizes and its bytes.
static bool write_font_as_bitmap_archive(const std::string &path) {
   std::vector<unsigned char> stream = read_archive_stream(TOLVANE_DATA_DAT, TOLVANE_PASSWORD);
   auto long_at = [&](size_t at) {
      return ((size_t)stream[at] << 24) | ((size_t)stream[at + 1] << 16) |
             ((size_t)stream[at + 2] << 8) | stream[at + 3];
   };
   size_t at = 8;
   for (int n = 0; n < DAT_FONT_BODY; n++) {
      if (at + 12 > stream.size())
         return false;
      at += 12 + long_at(at + 4);
   }
   if (at + 4 > stream.size() || memcmp(&stream[at], "FONT", 4) != 0)
      return false;
   memcpy(&stream[at], "BMP ", 4);
   return write_archive_stream(path.c_str(), stream, TOLVANE_PASSWORD, 1) == 0;
}

static bool prepare_data(const std::string &folder, int data) {
   std::string path = folder + "/data.dat";
   std::string real = read_text_file(TOLVANE_DATA_DAT);
   switch (data) {
   case DATA_REAL:
      return !real.empty() && write_file(path, real);
   case DATA_MISSING:
      return true;
   case DATA_EMPTY:
      return write_file(path, "");
   case DATA_TRUNCATED:
      return real.size() > 2 && write_file(path, real.substr(0, real.size() / 2));
   case DATA_OTHER_PASSWORD:
      return write_other_password_archive(path);
   case DATA_DIRECTORY:
      return mkdir(path.c_str(), 0755) == 0;
   case DATA_UNREADABLE:
      return !real.empty() && write_file(path, real) && chmod(path.c_str(), 0) == 0 &&
             chmod(folder.c_str(), 0755) == 0;
   case DATA_FONT_AS_BITMAP:
      return write_font_as_bitmap_archive(path);
   }
   return false;
}

// A stand-in for xmessage: records its arguments, one per line between
// brackets, then waits (at most a minute) until the test lets it go.
static bool write_stand_in_xmessage(const std::string &folder) {
   std::string path = folder + "/xmessage";
   std::string script = "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                        folder + "/xmessage-args.tmp'\n" + "mv '" + folder +
                        "/xmessage-args.tmp' '" + folder + "/xmessage-args'\n" +
                        "i=0\n"
                        "while [ ! -e '" +
                        folder +
                        "/xmessage-go' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n";
   return write_file(path, script) && chmod(path.c_str(), 0755) == 0;
}

bool game_start(X11_SESSION *session, const GAME_OPTIONS &options) {
   game_stop(session);
   if (options.folder.empty()) {
      char folder[] = "/tmp/tolvane-e2e-XXXXXX";
      if (!mkdtemp(folder))
         return false;
      session->folder = folder;
      session->own_folder = true;
      if (!prepare_data(session->folder, options.data))
         return false;
   } else {
      session->folder = options.folder;
   }
   if (options.stand_in_xmessage && !write_stand_in_xmessage(session->folder))
      return false;
   bool windows = !options.windows_program.empty();
   if (windows &&
       !write_file(session->folder + "/tolvane.exe", read_text_file(options.windows_program)))
      return false;

   std::string display = display_name(session);
   std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
   if (options.stand_in_xmessage)
      path = session->folder + ":" + path;
   std::string clock_value = std::to_string(options.fixed_time);
   std::string out = session->folder + "/stdout.txt";
   std::string err = session->folder + "/stderr.txt";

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

   std::vector<std::string> args = options.wrapper;
   args.push_back(program);
   CHILD_COMMAND game =
       // Wine 8 without its preloader maps fixed addresses at start-up, which
       // the kernel's address randomisation now and then has taken already
       // ("failed to map the shared user data"): the program never runs.
       windows ? child_command("/usr/bin/setarch", {"setarch", "-R", E2E_WINE, "tolvane.exe"})
               : child_command(args[0], args);
   child_env(&game, "DISPLAY", options.no_display ? nullptr : display.c_str());
   child_env(&game, "PATH", path.c_str());
   if (options.fixed_time) {
      child_env(&game, "TOLVANE_FIXED_TIME", clock_value.c_str());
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
   if (windows) {
      // Quiet Wine; its software OpenGL draws in the calling thread.
      child_env(&game, "WINEPREFIX", options.wine_prefix.c_str());
      child_env(&game, "WINEDEBUG", "-all");
      child_env(&game, "LP_NUM_THREADS", "0");
   }
   child_ready(&game);

   pid_t pid = fork();
   if (pid == 0) {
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
         redirect(STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
      }
      redirect(STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
      if (as_nobody && (setgid(65534) != 0 || setuid(65534) != 0))
         _exit(126);
      child_exec(&game);
   }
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

static bool game_ended(X11_SESSION *session) {
   siginfo_t info;
   memset(&info, 0, sizeof info);
   return waitid(P_PID, (id_t)session->game_pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == session->game_pid;
}

bool game_wait_exit(X11_SESSION *session, int timeout_ms) {
   long deadline = now_ms() + timeout_ms;
   while (session->game_pid > 0) {
      if (game_ended(session))
         reap_game(session);
      else if (now_ms() > deadline)
         return false;
      else
         sleep_ms(5);
   }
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
   while (struct dirent *entry = readdir(tasks)) {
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
   long deadline = now_ms() + timeout_ms;
   while (session->game_pid > 0 && !game_ended(session)) {
      if (now_ms() > deadline)
         return false;
      sleep_ms(5);
   }
   return session->game_pid > 0 || session->game_status != -1;
}

// Field 5 of /proc/PID/stat, the process group; the name before it may hold anything.
static pid_t process_group_of(const char *pid) {
   std::string stat = read_text_file(std::string("/proc/") + pid + "/stat");
   size_t end = stat.rfind(')');
   char state;
   int ppid, pgrp;
   if (end == std::string::npos ||
       sscanf(stat.c_str() + end + 1, " %c %d %d", &state, &ppid, &pgrp) != 3)
      return -1;
   return (pid_t)pgrp;
}

int game_group_others(X11_SESSION *session) {
   if (session->game_pid <= 0)
      return 0;
   DIR *proc = opendir("/proc");
   if (!proc)
      return 0;
   int others = 0;
   while (struct dirent *entry = readdir(proc)) {
      pid_t pid = (pid_t)atoi(entry->d_name);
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

std::string describe_status(int status) {
   if (status == -1)
      return "still running";
   if (WIFEXITED(status))
      return "ended with status " + std::to_string(WEXITSTATUS(status));
   if (WIFSIGNALED(status))
      return "killed by signal " + std::to_string(WTERMSIG(status));
   return "wait status " + std::to_string(status);
}

static Window search_tree(Display *display, Window window, const char *name) {
   char *window_name = nullptr;
   if (XFetchName(display, window, &window_name) && window_name) {
      bool same = strcmp(window_name, name) == 0;
      XFree(window_name);
      XWindowAttributes attributes;
      if (same && XGetWindowAttributes(display, window, &attributes) &&
          attributes.map_state == IsViewable)
         return window;
   }
   Window root, parent, *children = nullptr;
   unsigned count = 0;
   Window found = 0;
   if (XQueryTree(display, window, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; i++)
         found = search_tree(display, children[i], name);
      if (children)
         XFree(children);
   }
   return found;
}

X_WINDOW find_window(X11_SESSION *session, const char *name, int timeout_ms) {
   long deadline = now_ms() + timeout_ms;
   for (;;) {
      Window found = search_tree(session->display, DefaultRootWindow(session->display), name);
      if (found || now_ms() > deadline)
         return found;
      sleep_ms(20);
   }
}

bool wait_game_window(X11_SESSION *session, int timeout_ms) {
   session->game_window = find_window(session, "Tolvane", timeout_ms);
   return session->game_window != 0;
}

int window_width(X11_SESSION *session, Window window) {
   XWindowAttributes attributes;
   return XGetWindowAttributes(session->display, window, &attributes) ? attributes.width : -1;
}

int window_height(X11_SESSION *session, Window window) {
   XWindowAttributes attributes;
   return XGetWindowAttributes(session->display, window, &attributes) ? attributes.height : -1;
}

void window_origin(X11_SESSION *session, Window window, int *x, int *y) {
   Window child;
   *x = *y = 0;
   if (window)
      XTranslateCoordinates(session->display, window, DefaultRootWindow(session->display), 0, 0, x,
                            y, &child);
}

// The top byte of a mask-selected channel, whatever the mask's width.
static unsigned channel(unsigned long pixel, unsigned long mask) {
   if (!mask)
      return 0;
   int shift = 0;
   while (!((mask >> shift) & 1))
      shift++;
   unsigned long value = (pixel & mask) >> shift;
   unsigned long top = mask >> shift;
   return (unsigned)(value * 255 / top);
}

static void image_rgb(XImage *image, int x, int y, unsigned char *out) {
   unsigned long pixel = XGetPixel(image, x, y);
   out[0] = (unsigned char)channel(pixel, image->red_mask);
   out[1] = (unsigned char)channel(pixel, image->green_mask);
   out[2] = (unsigned char)channel(pixel, image->blue_mask);
}

bool window_picture(X11_SESSION *session, Window window, WINDOW_PICTURE *picture) {
   int w = window_width(session, window), h = window_height(session, window);
   if (w <= 0 || h <= 0)
      return false;
   XImage *image =
       XGetImage(session->display, window, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
   if (!image)
      return false;
   picture->w = w;
   picture->h = h;
   picture->rgb.resize((size_t)w * h * 3);
   for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
         image_rgb(image, x, y, &picture->rgb[(size_t)(y * w + x) * 3]);
   XDestroyImage(image);
   return true;
}

void send_close_request(X11_SESSION *session, Window window) {
   Display *display = session->display;
   XEvent event;
   memset(&event, 0, sizeof event);
   event.xclient.type = ClientMessage;
   event.xclient.window = window;
   event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
   event.xclient.format = 32;
   event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
   event.xclient.data.l[1] = CurrentTime;
   XSendEvent(display, window, False, NoEventMask, &event);
   XFlush(display);
}

// Runs a tool on the session's display and waits for it (at most 15 s).
static bool run_tool(X11_SESSION *session, const std::vector<std::string> &args) {
   CHILD_COMMAND tool = child_command(args[0], args);
   child_env(&tool, "DISPLAY", display_name(session).c_str());
   child_ready(&tool);
   pid_t pid = fork();
   if (pid == 0) {
      child_setup();
      redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
      redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
      child_exec(&tool);
   }
   if (pid < 0)
      return false;
   int status;
   if (!wait_child(pid, 15000, &status)) {
      kill_child(pid);
      return false;
   }
   return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool xdotool(X11_SESSION *session, const std::vector<std::string> &args) {
   std::vector<std::string> all = {E2E_XDOTOOL};
   all.insert(all.end(), args.begin(), args.end());
   return run_tool(session, all);
}

// The game draws its own pointer, focus one pixel in from the top left of
// the sprite: whether it is drawn at (x, y) of the window. Only the sprite's
// box is read.
static bool pointer_drawn_at(X11_SESSION *session, BITMAP *sprite, int x, int y) {
   int w = window_width(session, session->game_window);
   int h = window_height(session, session->game_window);
   int x1 = std::max(x - 1, 0), y1 = std::max(y - 1, 0);
   int x2 = std::min(x - 1 + sprite->w, w), y2 = std::min(y - 1 + sprite->h, h);
   if (x2 <= x1 || y2 <= y1)
      return false;
   XImage *image = XGetImage(session->display, session->game_window, x1, y1, (unsigned)(x2 - x1),
                             (unsigned)(y2 - y1), AllPlanes, ZPixmap);
   if (!image)
      return false;
   bool drawn = true;
   for (int py = y1; py < y2 && drawn; py++)
      for (int px = x1; px < x2 && drawn; px++) {
         int index = getpixel(sprite, px - x + 1, py - y + 1);
         if (index == 0)
            continue;
         unsigned char rgb[3];
         image_rgb(image, px - x1, py - y1, rgb);
         drawn = colour_near(rgb, palette_colour(index));
      }
   XDestroyImage(image);
   return drawn;
}

// The game reads the window's events once a frame, just before it shows the
// frame, and acts on them in the next: a press and its release read together
// are never seen. So the pointer is nudged one pixel and back while the
// buttons stay as they are, each time until the game draws it there; the
// second drawing comes from a later frame than the one whose reading took
// what was sent before, and that frame acted on it. A move is sent again
// each second: for a moment after start-up the game follows the pointer by
// relative moves and may draw it elsewhere. A game that ends ends the wait.
bool pointer_settled(X11_SESSION *session, int x, int y) {
   DATAFILE *datafile = headless_start();
   BITMAP *sprite = datafile ? catalogue_bitmap(datafile, DAT_POINTER) : nullptr;
   if (!sprite)
      return false;
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   for (int dx : {1, 0}) {
      bool ended = false, drawn = false;
      for (int tries = 0; tries < 30 && !ended && !drawn; tries++) {
         if (!run_tool(session, {E2E_XDOTOOL, "mousemove", std::to_string(left + x + dx),
                                 std::to_string(top + y)}))
            return false;
         drawn = wait_until(1000, 10, [&] {
            ended = session->game_pid <= 0 || game_ended(session);
            return ended || pointer_drawn_at(session, sprite, x + dx, y);
         });
      }
      if (ended)
         return true;
      if (!drawn)
         return false;
   }
   return true;
}

bool click_at(X11_SESSION *session, int x, int y) {
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   return run_tool(session, {E2E_XDOTOOL, "mousemove", std::to_string(left + x),
                             std::to_string(top + y), "mousedown", "1"}) &&
          pointer_settled(session, x, y) && run_tool(session, {E2E_XDOTOOL, "mouseup", "1"}) &&
          pointer_settled(session, x, y);
}

bool tap_at(X11_SESSION *session, int x, int y) {
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   return run_tool(session,
                   {E2E_XDOTOOL, "mousemove", std::to_string(left + x), std::to_string(top + y),
                    "sleep", "0.05", "mousedown", "1", "mouseup", "1", "sleep", "0.2"});
}

bool move_pointer(X11_SESSION *session, int x, int y) {
   int left, top;
   window_origin(session, session->game_window, &left, &top);
   return run_tool(session, {E2E_XDOTOOL, "mousemove", std::to_string(left + x),
                             std::to_string(top + y), "sleep", "0.05"});
}

bool left_button(X11_SESSION *session, bool down) {
   return run_tool(session, {E2E_XDOTOOL, down ? "mousedown" : "mouseup", "1", "sleep", "0.05"});
}

// Keys go to the window under the pointer (there is no window manager).
bool press_key(X11_SESSION *session, const char *key_name) {
   return run_tool(session, {E2E_XDOTOOL, "keydown", key_name, "sleep", "0.06", "keyup", key_name,
                             "sleep", "0.03"});
}

void screenshot(X11_SESSION *session, const char *moment) {
   if (!session->game_window)
      return;
   char id[32];
   snprintf(id, sizeof id, "0x%lx", (unsigned long)session->game_window);
   std::string file = std::string(E2E_SHOT_DIR) + "/" + session->test_name + "-" + moment + ".png";
   run_tool(session, {E2E_IMPORT, "-window", id, file});
}

bool run_xdotool(X11_SESSION *session, const std::vector<std::string> &args) {
   std::vector<std::string> command = {E2E_XDOTOOL};
   command.insert(command.end(), args.begin(), args.end());
   return run_tool(session, command);
}

void kill_display_server(X11_SESSION *session) {
   // The session's own connection goes first: once the server is dead,
   // closing it would end the test program.
   if (session->display) {
      XCloseDisplay(session->display);
      session->display = nullptr;
   }
   kill_child(session->xvfb_pid);
   session->xvfb_pid = -1;
}

bool pointer_position(X11_SESSION *session, int *x, int *y) {
   Window root, child;
   int wx, wy;
   unsigned mask;
   return session->display && XQueryPointer(session->display, DefaultRootWindow(session->display),
                                            &root, &child, x, y, &wx, &wy, &mask);
}

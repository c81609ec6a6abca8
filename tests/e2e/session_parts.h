// session_parts.h: what the parts of the end-to-end session share among themselves
// (tests include x11_session.h).
#pragma once
#include "x11_session.h"
#include <string>
#include <sys/types.h>
#include <vector>

struct BITMAP;
struct _XImage;

// Monotonic milliseconds.
long now_ms();
bool write_file(const std::string &path, const std::string &bytes);

// A program to run in a child, its arguments and environment made ready
// before fork. The test program has threads (an archive race's changer, say)
// and one may hold the allocator's lock at the fork: the child then makes
// only calls that take no memory (open, dup2, chdir, execve) until it execs.
struct CHILD_COMMAND {
   std::string program; // the file run; args[0] is the name it is given
   std::vector<std::string> args, env;
   std::vector<char *> argv, envp;
};

// In a child: its own process group, and killed with the test program.
void child_setup();
// Opens path on descriptor fd.
void redirect(int fd, const char *path, int flags);
CHILD_COMMAND child_command(const std::string &program, const std::vector<std::string> &args);
// Sets name to value in the child's environment, or takes it out when value is null.
void child_env(CHILD_COMMAND *c, const std::string &name, const char *value);
// The argument and environment arrays execve takes; nothing may change the strings afterwards.
void child_ready(CHILD_COMMAND *c);
[[noreturn]] void child_exec(const CHILD_COMMAND *c);
// Waits for a child until the deadline; false when it has not ended.
bool wait_child(pid_t pid, int timeout_ms, int *status);
// Kills the child's group and reaps it.
void kill_child(pid_t pid);
// Runs the child with standard output on /dev/null and waits for it, at most
// timeout_ms; false when it failed or had to be killed, and why then says how
// and what it wrote to standard error.
bool run_child(CHILD_COMMAND *c, int timeout_ms, std::string *why);
std::string display_name(const X11_SESSION *session);

// The game's folder made ready as the options say (a fresh one with data.dat,
// the stand-in xmessage, the Windows program), and taken away.
bool game_folder_prepare(X11_SESSION *session, const GAME_OPTIONS &options);
void remove_folder(const std::string &folder);

// The Windows program: copied into the folder, and the command that runs it under Wine.
bool wine_folder_prepare(const std::string &folder, const GAME_OPTIONS &options);
CHILD_COMMAND wine_game_command(const GAME_OPTIONS &options);

// Whether the game has ended, without reaping it.
bool game_ended(X11_SESSION *session);

// A tool run on the session's display and waited for (at most 15 s).
bool run_tool(const X11_SESSION *session, const std::vector<std::string> &args);

// The 8-bit channels of one pixel of an image read from the server.
void image_rgb(struct _XImage *image, int x, int y, unsigned char *out);
// Whether the game's pointer sprite is drawn at (x, y) of its window.
bool pointer_drawn_at(X11_SESSION *session, BITMAP *sprite, int x, int y);

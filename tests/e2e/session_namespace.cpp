// session_namespace.cpp: the namespaces a test starts the game in, made as
// this user may make them, and whether this machine gives them at all.
#include "session_parts.h"
#include <unistd.h>

// A user namespace needs no privilege, and in it the user is root and may
// make the others; root makes them as it is.
std::vector<std::string> unshare_command(const std::vector<std::string> &options) {
   std::vector<std::string> command = {"/usr/bin/unshare"};
   if (geteuid() != 0) {
      command.push_back("--user");
      command.push_back("--map-root-user");
   }
   command.insert(command.end(), options.begin(), options.end());
   return command;
}

// The wrapper is tried on /bin/true, as it will run the game. A chroot whose
// root is no mount point cannot make its mounts private, and inside a chroot
// the kernel gives no user namespace: unshare then says so.
bool wrapper_runs(const std::vector<std::string> &wrapper, std::string *why) {
   std::vector<std::string> args = wrapper;
   args.push_back("/bin/true");
   CHILD_COMMAND probe = child_command(args[0], args);
   if (run_child(&probe, 30000, why))
      return true;
   std::string command;
   for (const std::string &a : wrapper)
      command += (command.empty() ? "" : " ") + a;
   *why = command + ": " + *why;
   return false;
}

// session_wine.cpp: what the session does for the Windows program alone: it is
// copied into the game's folder and run by Wine with the test's prefix.
#include "session_parts.h"
#include "support/test_archive.h"

bool wine_folder_prepare(const std::string &folder, const GAME_OPTIONS &options) {
   return write_file(folder + "/tolvane.exe", read_text_file(options.windows_program));
}

CHILD_COMMAND wine_command(const std::string &prefix, const std::vector<std::string> &args) {
   // Wine 8 without its preloader maps fixed addresses at start-up, which
   // the kernel's address randomisation now and then has taken already
   // ("failed to map the shared user data"): the program never runs.
   std::vector<std::string> all = {"setarch", "-R", E2E_WINE};
   all.insert(all.end(), args.begin(), args.end());
   CHILD_COMMAND wine = child_command("/usr/bin/setarch", all);
   // Quiet Wine; its software OpenGL draws in the calling thread.
   child_env(&wine, "WINEPREFIX", prefix.c_str());
   child_env(&wine, "WINEDEBUG", "-all");
   child_env(&wine, "LP_NUM_THREADS", "0");
   return wine;
}

CHILD_COMMAND wine_game_command(const GAME_OPTIONS &options) {
   return wine_command(options.wine_prefix, {"tolvane.exe"});
}

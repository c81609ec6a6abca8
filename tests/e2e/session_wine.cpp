// session_wine.cpp: what the session does for the Windows program alone: it is
// copied into the game's folder and run by Wine with the test's prefix.
#include "session_parts.h"

bool wine_folder_prepare(const std::string &folder, const GAME_OPTIONS &options) {
   return write_file(folder + "/tolvane.exe", read_text_file(options.windows_program));
}

CHILD_COMMAND wine_game_command(const GAME_OPTIONS &options) {
   // Wine 8 without its preloader maps fixed addresses at start-up, which
   // the kernel's address randomisation now and then has taken already
   // ("failed to map the shared user data"): the program never runs.
   CHILD_COMMAND game =
       child_command("/usr/bin/setarch", {"setarch", "-R", E2E_WINE, "tolvane.exe"});
   // Quiet Wine; its software OpenGL draws in the calling thread.
   child_env(&game, "WINEPREFIX", options.wine_prefix.c_str());
   child_env(&game, "WINEDEBUG", "-all");
   child_env(&game, "LP_NUM_THREADS", "0");
   return game;
}

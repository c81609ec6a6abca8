// main.cpp: the program's entry, handed to the library's start-up glue.
#include <allegro.h>
#include "platform/quit_signals.h"
#include "shell/game_main.h"

// The game reads no command line. A request to end that comes while it
// starts waits until the library has started: before its first step.
int main(int, char **) {
   hold_quit_requests();
   return game_main();
}
END_OF_MAIN()

// main.cpp: the program's entry, handed to the library's start-up glue.
#include <allegro.h>
#include "shell/game_main.h"

// The game reads no command line.
int main(int, char **) {
   return game_main();
}
END_OF_MAIN()

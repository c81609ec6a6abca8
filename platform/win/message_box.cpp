// message_box.cpp (Windows): the library's message box.
#include "platform/message_box.h"
#include <allegro.h>

// Windows shows it with a message box of the game's own process: nothing is
// started that could outlive the game.
void show_message_box(const char *message) {
   allegro_message("%s", message);
}

// message.cpp: tells the player why the game cannot start.
#include "platform/message.h"
#include <allegro.h>

void show_error_message(const char *message) {
   allegro_message("%s", message);
}

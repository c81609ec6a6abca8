// message.cpp: tells the player why the game cannot start.
#include "platform/message.h"
#include <allegro.h>
#include <stdio.h>

void show_error_message(const char *message) {
   allegro_message("%s", message);
   // Without a display the library prints the bare text: end the line.
   if (system_driver && system_driver->id == SYSTEM_NONE)
      fputc('\n', stdout);
}

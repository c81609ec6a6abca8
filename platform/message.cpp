// message.cpp: tells the player why the game cannot start.
#include "platform/message.h"
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include <allegro.h>
#include <stdio.h>

void show_error_message(const char *message) {
   // Asked to end already: the text alone, as without a display.
   if (quit_requested()) {
      printf("%s\n", message);
      fflush(stdout);
      return;
   }
   // Without a display the library prints the bare text: end the line.
   if (system_driver && system_driver->id == SYSTEM_NONE) {
      allegro_message("%s", message);
      fputc('\n', stdout);
      return;
   }
   show_message_box(message);
}

void print_failure_reason(const char *why) {
   fprintf(stderr, "tolvane: %s\n", why);
   fflush(stderr);
}

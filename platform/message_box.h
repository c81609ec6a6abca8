// message_box.h: the library's message box, gone with the game.
#pragma once

// Shows the message with allegro_message until the player closes it, or
// until the game is asked to end (quit_requested), whichever comes first.
void show_message_box(const char *message);

// message.h: tells the player why the game cannot start.
#pragma once

// Shows the message (a window on X11, the terminal without a display).
void show_error_message(const char *message);

// One line to standard error, "tolvane: " and why the game cannot start, for
// a player or packager to read beside the message.
void print_failure_reason(const char *why);

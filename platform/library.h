// library.h: starting the graphics library.
#pragma once

// allegro_init() with an empty configuration (no configuration file is
// read), and the game's signals back after it (platform/quit_signals.h,
// whose requests main holds back from its first line); where that fails (no
// display to open), the library is started without a system driver instead,
// so that the keyboard and mouse set-up that follows cannot crash and the
// game can still say why it stops. On X11, from here on, but while a start-up
// message shows, a display that never answers ends the game: with "no WIDTH x
// HEIGHT window: ..." before the first frame, and when no frame is paced for a
// minute after it.
void start_library(int width, int height);

// Why allegro_init() failed, in the library's words; "" when it did not.
const char *library_start_error();

// The game's windowed mode, width x height at the library's default depth,
// through whichever windowed driver it picks; set_gfx_mode's result. On X11
// without shared memory where the server cannot see it.
int open_game_window(int width, int height);

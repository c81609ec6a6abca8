// game_main.h: the whole game, from start-up to shutdown.
#pragma once

// Returns the exit status: 0 after a normal end, 1 when start-up fails.
int game_main();

// frame_log.h: the time of every present, for the benchmarks.
#pragma once

// In a benchmark build (TOLVANE_FRAME_LOG names the file at build time): the
// monotonic time of this present, one line of nanoseconds, appended to the
// file. In the game, nothing.
void frame_log_present();

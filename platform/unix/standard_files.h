// standard_files.h: standard input, output and error open, whatever the game was started with.
#pragma once

// Before anything else opens a file: a descriptor among 0, 1 and 2 that is
// closed gets /dev/null, so that no file or connection the game opens later
// (the X display's, say) takes its number and receives what is written to
// standard output or error.
void open_standard_files();

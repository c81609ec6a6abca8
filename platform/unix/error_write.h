// error_write.h: text to standard error from where nothing else is safe.
#pragma once

// Writes all of the text to descriptor 2 with write() alone, as a signal or
// error handler and a thread about to _exit may; stops where a write fails.
void error_write(const char *text);

// standard_files.cpp (Windows): a program without a console has no standard
// handles, and the runtime copes; nothing to do.
#include "platform/unix/standard_files.h"

void open_standard_files() {}

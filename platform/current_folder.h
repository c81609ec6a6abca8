// current_folder.h: the folder the game was started in, for messages.
#pragma once

// The current folder in UTF-8 (on Windows converted from the system's wide
// name); "?" when it cannot be found or does not fit in size bytes.
const char *current_folder(char *buffer, int size);

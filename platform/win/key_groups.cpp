// key_groups.cpp (Windows): nothing to follow; the library's keyboard driver there reads scancodes.
#include "platform/unix/key_groups.h"

void key_groups_follow(int) {}

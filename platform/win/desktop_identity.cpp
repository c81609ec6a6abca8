// desktop_identity.cpp (Windows): the window's class and icons need nothing set
// before the library starts here.
#include "platform/unix/desktop_identity.h"

void set_desktop_identity() {}
void set_window_identity() {}

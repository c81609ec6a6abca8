// desktop_identity.cpp (Windows): the window's class and icon need nothing set
// before the library starts here.
#include "platform/desktop_identity.h"

void set_desktop_identity() {}

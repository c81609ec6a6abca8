// screen_centre.cpp: the screen centre, read from the library's screen size.
#include "shell/screen_centre.h"
#include <allegro.h>

int screen_cx() {
   return SCREEN_W / 2;
}

int screen_cy() {
   return SCREEN_H / 2;
}

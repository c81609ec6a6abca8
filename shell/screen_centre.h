// screen_centre.h: the point every place of the game is measured from.
#pragma once

// Half the library's screen size: (320, 240) at 640 x 480.
int screen_cx();
int screen_cy();

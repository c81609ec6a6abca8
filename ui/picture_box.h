// picture_box.h: a box on the screen, where a part of the picture lies.
#pragma once

// Left, top, width and height.
struct PICTURE_BOX {
   int x, y, w, h;
};

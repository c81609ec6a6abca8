// screen_art.h: the pointer, the frame's corner ornament and the title and game-over pictures.
#pragma once
#include "art.h"

// Title panel 181 x 238 and game-over panel 230 x 130, as the game draws them.
enum {
   TITLE_W = 181,
   TITLE_H = 238,
   GAME_OVER_W = 219, // the picture stands 6 px inside the panel's top-left corner
   GAME_OVER_H = 119
};

// Arrow with an outline, tip at (0, 0).
INDEXED_IMAGE pointer_arrow(const ART *art);
// 6 x 6 block over the joined corners of the table frame's three lines.
INDEXED_IMAGE corner_ornament(const ART *art);
INDEXED_IMAGE title_picture(const ART *art);
INDEXED_IMAGE game_over_picture(const ART *art);

// catalogue.h: the objects of the asset archive data.dat, by index and by kind.
#pragma once
#include <allegro.h>

// Objects 0..51 are the card faces: suit s, rank r (1 = Ace .. 13 = King)
// is object s * 13 + r - 1.
enum {
   DAT_CARD_BACK = 52,     // bitmap: back of every face-down card
   DAT_POINTER = 53,       // bitmap: mouse pointer
   DAT_STOCK_BASE = 54,    // bitmap: drawn under the stock
   DAT_FONT_BODY = 55,     // font: captions, panel texts, credits, banner
   DAT_FONT_HEADING = 56,  // font: status line, headings, score labels
   DAT_CORNER = 57,        // bitmap: 6 x 6 ornament of the table frame
   DAT_GAME_OVER_ART = 58, // bitmap: picture of the game-over panel
   DAT_TITLE_ART = 59,     // bitmap: picture of the title panel
   DAT_GAME_PALETTE = 60,  // palette of the whole game (the library already
                           // names its palette type DAT_PALETTE)
   DAT_COUNT = 61
};

#define DATA_FILE_NAME "data.dat"

// A loaded archive's objects as what they are; index is one of the above.
inline BITMAP *catalogue_bitmap(const DATAFILE *datafile, int index) {
   return (BITMAP *)datafile[index].dat;
}
inline FONT *catalogue_font(const DATAFILE *datafile, int index) {
   return (FONT *)datafile[index].dat;
}
inline RGB *catalogue_palette(const DATAFILE *datafile, int index) {
   return (RGB *)datafile[index].dat;
}

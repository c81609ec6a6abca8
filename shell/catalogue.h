// catalogue.h: the objects of the asset archive data.dat, by index and by kind.
#pragma once
#include <allegro.h>

// DAT_CARD_FACES .. DAT_GAME_PALETTE, DAT_COUNT and CATALOGUE, made from
// shell/catalogue.txt.
#include "catalogue_table.h"

#define DATA_FILE_NAME "data.dat"

// The grabber's information object, which may follow the catalogue's objects.
#define DAT_GRABBER_INFO DAT_ID('i', 'n', 'f', 'o')

// The object type that slot n must hold: CATALOGUE's kind, and for the slot
// after the last one the grabber's information object.
int catalogue_kind(int n);
// Whether a bitmap of w x h suits slot n: a picture of a fixed size must
// have that size (the table layout is built around it); others any size.
int catalogue_size_ok(int n, int w, int h);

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

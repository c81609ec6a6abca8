// card_view.cpp: the choice of picture for a card, face or back.
#include "ui/card_view.h"
#include "shell/catalogue.h"

int card_image_index(const CARD *card) {
   if (card->face_up)
      return card->suit * 13 + card->rank - 1;
   return DAT_CARD_BACK;
}

BITMAP *card_image(const CARD *card, const DATAFILE *datafile) {
   return catalogue_bitmap(datafile, card_image_index(card));
}

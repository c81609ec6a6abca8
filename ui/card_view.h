// card_view.h: the picture drawn for a card.
#pragma once
#include "rules/cards.h"
#include <allegro.h>

// The archive object shown for a card: its face when face up, else the back.
int card_image_index(const CARD *card);
BITMAP *card_image(const CARD *card, const DATAFILE *datafile);

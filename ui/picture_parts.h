// picture_parts.h: what the play screen's picture is made of, part by part,
// so that a frame need be drawn again only where a part changed.
#pragma once
#include "platform/picture_rect.h"
#include "rules/cards.h"

// One thing drawn. Two parts with the same key, look and box draw the same pixels.
struct PICTURE_PART {
   int key;          // a card's slot, or one of the PART_* below
   int look;         // what it shows: the card's picture, the figure, the pressed look
   PICTURE_RECT box; // every pixel it draws lies inside
};

enum {
   PART_BANNER = CARD_COUNT,
   PART_RUN,
   PART_SCORE,
   PART_ROUND,
   PART_EXIT,
   PART_LABEL, // the newest label; older ones follow in list order
   MAX_PICTURE_PARTS = 128,
   PART_KEY_LIMIT = PART_LABEL + MAX_PICTURE_PARTS
};

// The parts in drawing order; what is not a part (the table frame, the stock
// base, the credits) is the same in every play frame. count is -1 when the
// picture is not made of parts: a dialog screen, or more labels than fit.
struct PICTURE_PARTS {
   int count;
   PICTURE_PART part[MAX_PICTURE_PARTS];
};

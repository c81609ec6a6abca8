// picture_parts.h: what the play screen's picture is made of and where each
// part lies, so that a frame need be drawn again only where it changed.
#pragma once
#include "shell/game_state.h"
#include "ui/picture_box.h"
#include <allegro.h>

// One thing drawn. Two parts with the same key, look and box draw the same pixels.
struct PICTURE_PART {
   int key;         // a card's slot, or one of the PART_* below
   int look;        // what it shows: the card's picture, the figure, the pressed look
   PICTURE_BOX box; // every pixel it draws lies inside
};

enum {
   PART_BANNER = CARD_COUNT,
   PART_RUN,
   PART_SCORE,
   PART_ROUND,
   PART_EXIT,
   PART_LABEL, // the newest label; older ones follow in list order
   MAX_PICTURE_PARTS = 128,
   MAX_PICTURE_BOXES = 8
};

// The parts in drawing order; what is not a part (the table frame, the stock
// base, the credits) is the same in every play frame. count is -1 when the
// picture is not made of parts: a dialog screen, or more labels than fit.
struct PICTURE_PARTS {
   int count;
   PICTURE_PART part[MAX_PICTURE_PARTS];
};

// The smallest box holding both.
PICTURE_BOX box_union(const PICTURE_BOX *a, const PICTURE_BOX *b);

void picture_parts_of(const GAME_STATE *state, const DATAFILE *datafile, PICTURE_PARTS *parts);

// Boxes inside the screen, at most MAX_PICTURE_BOXES, that hold every pixel in
// which the pictures of two lists of parts can differ: 0 when they cannot,
// -1 when drawing the whole picture is the better way.
int picture_changes_between(const PICTURE_PARTS *before, const PICTURE_PARTS *now,
                            PICTURE_BOX *boxes);

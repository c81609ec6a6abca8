// label_view.h: the floating score labels as the player sees them.
#pragma once
#include "rules/labels.h"
#include "ui/picture_parts.h"
#include <allegro.h>

// Every label in flight as a pill with its points, oldest on top.
void labels_draw(const LABEL_LIST *list, BITMAP *bitmap, const DATAFILE *datafile);
// The same labels as picture parts, at most room of them; -1 when more are in flight.
int labels_parts(const LABEL_LIST *list, const DATAFILE *datafile, PICTURE_PART *parts, int room);

// label_view.h: the floating score labels as the player sees them.
#pragma once
#include "rules/labels.h"
#include <allegro.h>

// Every label in flight as a pill with its points, oldest on top.
void labels_draw(const LABEL_LIST *list, BITMAP *bitmap, DATAFILE *datafile);

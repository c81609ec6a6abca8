// labels.h: floating score labels carrying points from a card to the score.
#pragma once
#include <stddef.h>

struct SCORE_LABEL {
   int step; // advances made, 0..50
   int from_x, from_y;
   int to_x, to_y;
   int x, y; // current screen place: centre x, middle y of the box
   int points;
   int animate;
   SCORE_LABEL *next; // next older label
};

// The labels in flight, newest first.
struct LABEL_LIST {
   SCORE_LABEL *head;
};

// Where every label flies: the score figure of the status line, table coordinates.
enum { LABEL_TARGET_X = 282, LABEL_TARGET_Y = -13 };

void labels_clear(LABEL_LIST *list);
void labels_add(LABEL_LIST *list, int start_x, int start_y, int target_x, int target_y, int animate,
                int points);
int labels_advance(LABEL_LIST *list);
int labels_pending(const LABEL_LIST *list);
// Frees every label and returns the sum of their points; the list is empty after it.
int labels_flush(LABEL_LIST *list);

// Memory for one label; NULL when none can be had. The game's version is
// malloc and free (label_alloc.cpp); tests link their own to make it fail.
void *label_alloc(size_t size);
void label_free(void *label);

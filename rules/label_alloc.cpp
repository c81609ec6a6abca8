// label_alloc.cpp: the game's memory for score labels.
#include "rules/labels.h"
#include <stdlib.h>

void *label_alloc(size_t size) {
   return malloc(size);
}

void label_free(void *label) {
   free(label);
}

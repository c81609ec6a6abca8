// catalogue.cpp: what each slot of data.dat must hold, from the catalogue's table.
#include "shell/catalogue.h"

int catalogue_kind(int n) {
   return n < DAT_COUNT ? CATALOGUE[n].kind : DAT_GRABBER_INFO;
}

int catalogue_size_ok(int n, int w, int h) {
   const CATALOGUE_OBJECT *c = &CATALOGUE[n];
   return c->w == 0 || (w == c->w && h == c->h);
}

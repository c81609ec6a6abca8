// button_looks.cpp: cuts a run of input events where the game must look at
// the buttons before the next change.
#include "platform/button_looks.h"

void button_looks_seen(BUTTON_LOOKS *looks) {
   looks->changed = 0;
}

// Whether a later event than i changes button b.
static int changes_later(const int *buttons, int i, int n, int b) {
   for (int j = i + 1; j < n; j++)
      if (buttons[j] == b)
         return 1;
   return 0;
}

int button_looks_take(BUTTON_LOOKS *looks, const int *buttons, int n) {
   for (int i = 0; i < n; i++) {
      int b = buttons[i];
      if (b <= 0 || b > 31)
         continue;
      unsigned bit = 1u << b;
      if (looks->changed & bit)
         return i;
      looks->changed |= bit;
      if (changes_later(buttons, i, n, b))
         return i + 1;
   }
   return n;
}

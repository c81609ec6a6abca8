// button_gate.cpp: cuts a run of input events where the game must look at
// the buttons before the next change.
#include "platform/button_gate.h"

void button_gate_seen(BUTTON_GATE *gate) {
   gate->changed = 0;
}

static int changes_a_button(int b) {
   return b > 0 && b <= 31;
}

// Whether an event after i changes any button.
static int change_follows(const int *buttons, int i, int n) {
   for (int j = i + 1; j < n; j++)
      if (changes_a_button(buttons[j]))
         return 1;
   return 0;
}

// One change per look: the game sees every state the buttons pass through,
// so a left release before a right press shows all buttons up, which frees
// the click latch for the next left press.
int button_gate_take(BUTTON_GATE *gate, const int *buttons, int n) {
   for (int i = 0; i < n; i++) {
      int b = buttons[i];
      if (!changes_a_button(b))
         continue;
      if (gate->changed)
         return i;
      gate->changed |= 1u << b;
      if (change_follows(buttons, i, n))
         return i + 1;
   }
   return n;
}

// run_points.h: the points of each card of a run and of each peak top, worked out from the rules
// for tests to expect.
#pragma once

// The n-th card of a run (n from 1): doubling from 10 up to the 7th, then 960 and 1440, and from
// the 10th on 100 more a card.
inline int expected_run_value(int n) {
   if (n <= 7)
      return 10 << (n - 1);
   if (n == 8)
      return 960;
   if (n == 9)
      return 1440;
   return 100 * n + 540;
}

// The bonus for a peak top, peaks counting the one just removed: 250 for the round and each peak
// cleared in it.
inline int expected_peak_bonus(int round, int peaks) {
   return (round + peaks) * 250;
}

// flight_places.h: where a card or a score label must be on its flight, worked out apart from the
// game, and every table place the deal can start a flight from.
#pragma once
#include "places.h"
#include <vector>

// The exact from + (to - from) * step / 50, floored: the offset in fiftieths
// divided with the remainder taken down, never through floating point.
inline int exact_flight_floor(int from, int to, int step) {
   long long fiftieths = (long long)(to - from) * step;
   long long whole = fiftieths / 50;
   if (whole * 50 > fiftieths)
      whole--;
   return from + (int)whole;
}

struct TABLE_POINT {
   int x, y;
};

// Where the deal puts the card of a slot: the 28 tableau places, the 23 stock
// places (slots 28 to 50), then the waste (51).
inline TABLE_POINT dealt_place(int slot) {
   if (slot < 28)
      return {TABLEAU_MARGIN_X + TABLEAU_STEP_X * TABLEAU_COLUMN[slot],
              TABLEAU_MARGIN_Y + TABLEAU_STEP_Y * TABLEAU_ROW[slot]};
   if (slot < 51)
      return {STOCK_FIRST_TABLE_X + STOCK_STEP * (slot - 28), STOCK_FIRST_TABLE_Y};
   return {WASTE_TABLE_X, WASTE_TABLE_Y};
}

// Every place a card can fly to the waste from: slots 0 to 50.
inline std::vector<TABLE_POINT> dealt_places() {
   std::vector<TABLE_POINT> places;
   places.reserve(51);
   for (int s = 0; s < 51; s++)
      places.push_back(dealt_place(s));
   return places;
}

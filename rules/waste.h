// waste.h: moving a card onto the waste, and its flight there.
#pragma once
#include "rules/cards.h"

enum { FLIGHT_STEPS = 50 };

// Takes the card at position out of the table, closes the gap and makes it
// the face-up waste top at position 51; it flies there when animate is set,
// else it jumps there at once.
void move_to_waste(CARD *cards, int position, int animate);

// One frame of a card's flight; nothing when the card is not flying.
void step_flight(CARD *card);

// The in-between place of a flight: the exact from + (to - from) * step /
// FLIGHT_STEPS, truncated toward zero (the floor, for the places of the
// screen). Shared by the card flights and the score labels.
int flight_position(int from, int to, unsigned step);

// clock.h: the system's steady clock and sleeping to a point on it.
#pragma once

enum { NANOS_PER_SECOND = 1000000000 };

// Nanoseconds since some fixed start; never goes back.
long long steady_nanos();
// Sleeps until steady_nanos() reaches due, without spinning; returns at once
// when due has passed.
void sleep_until_nanos(long long due);

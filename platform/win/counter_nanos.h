// counter_nanos.h (Windows only): the performance counter's ticks as nanoseconds.
#pragma once

// count ticks of a counter running at frequency ticks a second, in whole
// nanoseconds rounded down, without overflow for frequencies below 9.2 GHz
// and counts of up to 292 years.
long long counter_nanos(long long count, long long frequency);

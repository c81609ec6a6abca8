// fault_runs.h: how many runs each fault test makes, and the seed of its random moments.
#pragma once

// make test runs each fault case this many times, unless the case says
// fewer; make faults sets TOLVANE_FAULT_RUNS.
enum { FAULT_RUNS_SHORT = 20 };

// TOLVANE_FAULT_RUNS when it holds a positive number, else short_runs.
int fault_runs(int short_runs = FAULT_RUNS_SHORT);

// The variable when it holds a positive number, else fault_runs(): for a
// case whose runs are so quick that make faults asks for more of them.
int fault_runs_of(const char *variable);

// TOLVANE_FAULT_SEED when set, else one from the clock; the test prints it so
// that a failing run can be repeated.
unsigned fault_seed();

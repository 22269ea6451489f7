// The sensitivity program as a callable routine (the program's main calls it).
#pragma once

// rangemex MODEL RESULTS SWITCH: the two-phase revised simplex method on a
// model with one objective row, then the solution report and the ranges of
// its costs and right-hand sides; switch 1 adds every step of the solve as
// revmex2 writes them. Returns the exit status.
int run_rangemex(int argc, char** argv);

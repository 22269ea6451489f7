// The two revised-simplex programs as callable routines (the programs' main calls them).
#pragma once

// revmex MODEL RESULTS SWITCH: the Big-M revised simplex method. Returns the exit status.
int run_revmex(int argc, char** argv);
// revmex2 MODEL RESULTS SWITCH: the two-phase revised simplex method. Returns the exit status.
int run_revmex2(int argc, char** argv);

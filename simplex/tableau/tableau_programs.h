// The two tableau programs as callable routines (the programs' main calls them).
#pragma once

// tabmex MODEL RESULTS SWITCH: the Big-M tableau method. Returns the exit status.
int run_tabmex(int argc, char** argv);
// tabmex2 MODEL RESULTS SWITCH: the two-phase tableau method. Returns the exit status.
int run_tabmex2(int argc, char** argv);

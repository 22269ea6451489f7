// The frontier program as a callable routine (the program's main calls it).
#pragma once

// wendix MODEL RESULTS SWITCH: the complete nondominated frontier of a
// two-objective LP and its compromise solutions; switch 1 adds every
// weighted-sum solve. Returns the exit status.
int run_wendix(int argc, char** argv);

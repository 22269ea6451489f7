// The bicriteria program as a callable routine (the program's main calls it).
#pragma once

// duomex MODEL RESULTS SWITCH: the bicriteria method with the Lp-metric
// compromise. The switch is not looked at. Returns the exit status.
int run_duomex(int argc, char** argv);

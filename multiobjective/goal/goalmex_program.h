// The goalmex program as a callable routine (the program's main calls it).
#pragma once

#include "console.h"

// goalmex MODEL RESULTS SWITCH: the weighted goal attainment method, with its
// dialogue on the terminal (/dev/tty). Returns the exit status.
int run_goalmex(int argc, char** argv);

// The same with the dialogue held on `console`.
int run_goalmex(int argc, char** argv, Console& console);

// intmex: branch and bound on the full tableau.
#include "intmex_program.h"
#include "results_file.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_intmex); }

// rangemex: sensitivity analysis of an LP by the two-phase revised simplex method.
#include "results_file.h"
#include "rangemex_program.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_rangemex); }

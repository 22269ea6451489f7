// cutmex: Gomory's fractional cuts on an exact tableau.
#include "cutmex_program.h"
#include "results_file.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_cutmex); }

// tabmex2: the two-phase simplex method on a full tableau.
#include "results_file.h"
#include "tableau_programs.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_tabmex2); }

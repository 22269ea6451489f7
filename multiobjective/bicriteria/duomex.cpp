// duomex: the bicriteria method with the Lp-metric compromise.
#include "results_file.h"
#include "duomex_program.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_duomex); }

// revmex: the Big-M revised simplex method.
#include "results_file.h"
#include "revised_programs.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_revmex); }

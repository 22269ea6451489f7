// texmex: the steps of a simplex run as a LaTeX handout in exact fractions.
#include "results_file.h"
#include "texmex_program.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_texmex); }

// wendix: the complete nondominated frontier of a two-objective LP.
#include "results_file.h"
#include "wendix_program.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_wendix); }

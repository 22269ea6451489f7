// goalmex: the weighted goal attainment method for several objectives.
#include "results_file.h"
#include "goalmex_program.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_goalmex); }

// fastmex: the fast method, COIN-OR CLP, for models the teaching methods were not made for.
#include "fastmex_program.h"
#include "results_file.h"

int main(int argc, char** argv) { return run_console_program(argc, argv, run_fastmex); }

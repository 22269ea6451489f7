// rangemex: sensitivity analysis of an LP by the two-phase revised simplex method.
#include "rangemex_program.h"

int main(int argc, char** argv) { return run_rangemex(argc, argv); }

// duomex: the bicriteria method with the Lp-metric compromise.
#include "duomex_program.h"

int main(int argc, char** argv) { return run_duomex(argc, argv); }

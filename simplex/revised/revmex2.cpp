// revmex2: the two-phase revised simplex method.
#include "revised_programs.h"

int main(int argc, char** argv) { return run_revmex2(argc, argv); }

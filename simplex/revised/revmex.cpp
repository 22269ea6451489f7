// revmex: the Big-M revised simplex method.
#include "revised_programs.h"

int main(int argc, char** argv) { return run_revmex(argc, argv); }

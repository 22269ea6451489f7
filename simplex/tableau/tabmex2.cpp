// tabmex2: the two-phase simplex method on a full tableau.
#include "tableau_programs.h"

int main(int argc, char** argv) { return run_tabmex2(argc, argv); }

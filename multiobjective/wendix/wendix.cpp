// wendix: the complete nondominated frontier of a two-objective LP.
#include "wendix_program.h"

int main(int argc, char** argv) { return run_wendix(argc, argv); }

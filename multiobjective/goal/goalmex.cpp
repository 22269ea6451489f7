// goalmex: the weighted goal attainment method for several objectives.
#include "goalmex_program.h"

int main(int argc, char** argv) { return run_goalmex(argc, argv); }

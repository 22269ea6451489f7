// The program sequence of intmex.
#pragma once

// intmex MODEL RESULTS SWITCH: branch and bound on the model file's integer program.
int run_intmex(int argc, char** argv);

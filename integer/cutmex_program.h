// The program sequence of cutmex.
#pragma once

// cutmex MODEL RESULTS SWITCH: Gomory's fractional cuts on the model file's integer program.
int run_cutmex(int argc, char** argv);

// The program sequence of cutmex.
#pragma once

// cutmex MODEL RESULTS SWITCH: Gomory's fractional cuts on the model file's integer program.
int run_cutmex(int argc, char** argv);

// The same with the method stopped after `cut_limit` cuts instead of
// kCutLimit (a caller that must bound its work, as the fuzzer does).
int run_cutmex_with_cut_limit(int argc, char** argv, int cut_limit);

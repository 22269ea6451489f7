// The program sequence of intmex.
#pragma once

// intmex MODEL RESULTS SWITCH: branch and bound on the model file's integer program.
int run_intmex(int argc, char** argv);

// The same with the search stopped after `node_limit` nodes instead of
// kNodeLimit (a caller that must bound its work, as the fuzzer does).
int run_intmex_with_node_limit(int argc, char** argv, int node_limit);

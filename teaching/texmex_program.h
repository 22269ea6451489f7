// The program sequence of texmex.
#pragma once

// texmex MODEL RESULTS SWITCH [METHOD] [--fractions|--decimals]: the run's
// steps as a LaTeX handout; returns the exit status.
int run_texmex(int argc, char** argv);

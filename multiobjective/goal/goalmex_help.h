// What --help tells of goalmex.
#pragma once

#include "solver_frame.h"

// Builds the help texts of goalmex at compile time, in a lambda called on the spot, so that fields
// can be set by name and the others keep what ProgramHelp gives them.
constexpr ProgramHelp kGoalmexHelp = [] {
  ProgramHelp help;
  help.name = "goalmex";
  help.purpose =
      "Weighted goal attainment for a model with several objective rows: asks on the\n"
      "terminal (/dev/tty) for the pairwise importance of the objectives and for a goal\n"
      "for each, shows the compromise and writes the report into the results file.\n";
  help.display = "the comparison tables, the pay-off table and every cycle's steps";
  help.refusals = "       - no terminal can be opened for the dialogue\n";
  return help;
}();

// What --help tells of duomex.
#pragma once

#include "solver_frame.h"

// The nondominated listing is always written, so the switch adds nothing.
constexpr ProgramHelp kDuomexHelp = [] {
  ProgramHelp help;
  help.name = "duomex";
  help.purpose =
      "Finds the nondominated extreme solutions of a model with two objective rows and\n"
      "the best compromise among them by the Lp-metric, and writes the report into the\n"
      "results file; prints the computing time.\n";
  help.display = "";
  help.refusals = "       - the model has not exactly two objective rows\n";
  return help;
}();

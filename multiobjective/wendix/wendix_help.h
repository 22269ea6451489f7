// What --help tells of wendix.
#pragma once

#include "solver_frame.h"

// Builds the help record in a constexpr lambda, so the fields are set by name and the others keep
// their ProgramHelp defaults; run_wendix hands it to start_solver_run.
constexpr ProgramHelp kWendixHelp = [] {
  ProgramHelp help;
  help.name = "wendix";
  help.purpose =
      "Finds the complete nondominated frontier of a model with two objective rows by\n"
      "weighted sums, with the ideal values and the compromises by the Lp-metric, and\n"
      "writes the report into the results file; prints the computing time.\n";
  help.display = "every weighted-sum solve";
  help.refusals = "       - the model has not exactly two objective rows\n";
  return help;
}();

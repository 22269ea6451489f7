// What --help tells of rangemex.
#pragma once

#include "solver_frame.h"

// The lambda runs at compile time, which lets the constant be filled field by field; a field not
// assigned here keeps the initial value ProgramHelp gives it.
constexpr ProgramHelp kRangemexHelp = [] {
  ProgramHelp help;
  help.name = "rangemex";
  help.purpose =
      "Solves the linear program of the model file, which has one objective row, by\n"
      "the two-phase revised simplex method and reports how far each cost and each\n"
      "right-hand side may move before the optimal basis changes, into the results\n"
      "file.\n";
  help.display = "every revised-simplex step of both phases";
  // Must agree with the check in load_single_objective.
  help.refusals = "       - the model has more than one objective row\n";
  return help;
}();

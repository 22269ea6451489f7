// What --help tells of cutmex.
#pragma once

#include "solver_frame.h"

// Builds cutmex's help texts as a compile-time constant through a lambda called on the spot, which
// allows the fields to be assigned by name. run_cutmex_with_cut_limit hands the result to
// start_solver_run.
constexpr ProgramHelp kCutmexHelp = [] {
  ProgramHelp help;
  help.name = "cutmex";
  help.purpose =
      "Solves the integer program of the model file (every variable in its int section)\n"
      "by Gomory's fractional cuts in exact rational arithmetic: the LP relaxation by the\n"
      "two-phase simplex method on a full tableau (Bland's rule), then a cut from the\n"
      "optimal tableau's row with the largest fractional right-hand side (the lowest row\n"
      "on ties), added as a row and re-optimised by the dual simplex method, until the\n"
      "solution is integer. Writes each cut in the tableau's columns and in the model's\n"
      "variables, with fractions, and the integer optimum into the results file.\n";
  help.display = "every exact tableau (in fractions) of both phases and after every cut";
  // The limit of 100 cuts is plain text here and does not follow kCutLimit, so a change to that
  // constant needs one here too.
  help.refusals =
      "       - a variable is not an integer variable, or a <= or >= row has a coefficient\n"
      "         or right-hand side that is not an integer\n"
      "       - 100 cuts did not reach an integer solution\n";
  return help;
}();

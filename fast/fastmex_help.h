// What --help tells of fastmex.
#pragma once

#include "solver_frame.h"

// Fills fastmex's help record in a lambda that runs at once, so the finished record is a
// compile-time constant; any field not set here keeps the default that ProgramHelp gives it.
constexpr ProgramHelp kFastmexHelp = [] {
  ProgramHelp help;
  help.name = "fastmex";
  help.purpose =
      "Solves the linear program of the model file with COIN-OR CLP (the dual simplex\n"
      "method with presolve and scaling), made for models with thousands of rows, and\n"
      "writes the report in the format of the other methods into the results file; the\n"
      "optimum is recomputed and checked from the model's own data before it is written.\n";
  help.display = "CLP's messages and its iteration count (there are no tableaux)";
  return help;
}();

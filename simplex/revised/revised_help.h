// What --help tells of revmex and revmex2.
#pragma once

#include "solver_frame.h"

// Builds the help texts of both programs at compile time: a lambda called on the spot starts from
// a default ProgramHelp and sets name, purpose and display, so any other field keeps its default.
constexpr ProgramHelp kRevmexHelp = [] {
  ProgramHelp help;
  help.name = "revmex";
  help.purpose =
      "Solves the linear program of the model file by the Big-M revised simplex method\n"
      "with an explicit basis inverse and writes the report into the results file;\n"
      "prints the computing time.\n";
  help.display = "every revised-simplex step";
  return help;
}();

constexpr ProgramHelp kRevmex2Help = [] {
  ProgramHelp help;
  help.name = "revmex2";
  help.purpose =
      "Solves the linear program of the model file by the two-phase revised simplex\n"
      "method and writes the report into the results file.\n";
  help.display = "every revised-simplex step of both phases";
  return help;
}();

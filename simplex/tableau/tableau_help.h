// What --help tells of tabmex and tabmex2.
#pragma once

#include "solver_frame.h"

// Builds the help records of both tableau programs at compile time: each lambda is called on the
// spot, fills a ProgramHelp and returns it, so fields left unset keep that type's defaults.
constexpr ProgramHelp kTabmexHelp = [] {
  ProgramHelp help;
  help.name = "tabmex";
  help.purpose =
      "Solves the linear program of the model file by the Big-M simplex method on a\n"
      "full tableau and writes the report into the results file.\n";
  help.display = "every tableau";
  return help;
}();

constexpr ProgramHelp kTabmex2Help = [] {
  ProgramHelp help;
  help.name = "tabmex2";
  help.purpose =
      "Solves the linear program of the model file by the two-phase simplex method on a\n"
      "full tableau and writes the report into the results file.\n";
  help.display = "every tableau of both phases";
  return help;
}();

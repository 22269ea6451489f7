// What --help tells of texmex.
#pragma once

#include "solver_frame.h"

// Holds the fixed texts from which the --help of texmex is put together. A lambda run at compile
// time fills the ProgramHelp, so fields it does not set keep what the type gives them;
// start_solver_run receives the same object. The option lines stay a separate string because
// texmex_help inserts them into the finished help, just ahead of its --help line.
constexpr ProgramHelp kTexmexHelp = [] {
  ProgramHelp help;
  help.name = "texmex";
  help.purpose =
      "Solves the linear program of the model file by one of the simplex methods of\n"
      "tabmex, tabmex2, revmex and revmex2, replays its pivots in exact rational\n"
      "arithmetic and writes them as a LaTeX document into the results file: every\n"
      "tableau (for the revised methods the basis inverse, prices and entering column)\n"
      "with the entering column, leaving row and pivot element marked, the ratios,\n"
      "the basic solution and Z, and a note wherever a floating-point choice of the\n"
      "method is a tie or not valid exactly. The document compiles with pdflatex.\n";
  help.display = "every table of the run";
  return help;
}();

// The arguments texmex takes after SWITCH, for --help.
constexpr const char kTexmexOptions[] =
    "  METHOD     tabmex (the default), tabmex2, revmex or revmex2: the method whose\n"
    "             pivots are shown (Big-M or two-phase, tableau or revised)\n"
    "  --fractions  every number as an exact fraction (the default)\n"
    "  --decimals   every number as a decimal with four places\n"
    "  METHOD and the number option may follow SWITCH in either order.\n";

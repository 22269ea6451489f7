// What --help tells of intmex.
#pragma once

#include "solver_frame.h"

// Fills a ProgramHelp in a lambda that is called on the spot, so the whole text is a compile-time
// constant; a field not assigned here keeps its default.
constexpr ProgramHelp kIntmexHelp = [] {
  ProgramHelp help;
  help.name = "intmex";
  help.purpose =
      "Solves the integer program of the model file (the variables of its int section\n"
      "integer) by branch and bound: the LP relaxation by the two-phase simplex method\n"
      "on a full tableau, each child node by the dual simplex method on its parent's\n"
      "optimal tableau with the branching bound as a new row. Writes the tree and the\n"
      "integer optimum into the results file.\n";
  help.display = "every tableau of the relaxation and of every node, with its dual pivots";
  // The node count is literal text and does not follow kNodeLimit, so the two have to be changed
  // together.
  help.refusals =
      "       - the search needed more than 10000 nodes, its open nodes' tableaux would\n"
      "         not fit in memory, or a node's dual simplex made no progress\n";
  return help;
}();

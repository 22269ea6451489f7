// The basic solutions a simplex solve visits, recorded through its step
// observer, with the table of each step as the picture window's pane shows it.
#pragma once

#include <string>
#include <vector>

#include "lp_model.h"
#include "solution_method.h"
#include "step_cells.h"
#include "working_lp.h"

// The numbers of one step laid out for display: row and column heads and the
// cells, with the entering column, the leaving row and so the pivot element
// marked (-1 where nothing is marked).
struct StepTable {
  std::string caption;
  std::vector<std::string> column_heads;
  std::vector<std::string> row_heads;
  StepCells cells;  // [row][column]
  int entering_column = -1;
  int leaving_row = -1;
  // The revised method: the reduced costs of the nonbasic columns, beside the table.
  std::vector<std::string> reduced_heads;
  std::vector<double> reduced_costs;
  int entering_reduced = -1;
};

// One basis of the solve.
struct PathStep {
  SolvePhase phase = SolvePhase::kBigM;
  int pass = 0;            // pivots made before it
  std::vector<int> basis;  // columns by basis position 1..m (element 0 unused)
  std::vector<double> x;   // the basic solution in the model's variables, 1..n
  bool artificial_positive = false;
  double objective = 0.0;  // the working objective in the sense of its phase
  // Reached by a degenerate pivot: the basis changed, the basic solution and
  // the objective stayed where the step before left them.
  bool degenerate = false;
  StepTable table;
  std::string pivot_note;      // the pivot that leaves this basis, in words; empty at the end
  double pivot_element = 0.0;  // of that pivot, before it divided its row; 0 at the end
};

struct SimplexPath {
  SolutionMethod method = SolutionMethod::kTableauBigM;
  SolveOutcome outcome = SolveOutcome::kOptimal;
  std::vector<PathStep> steps;
};

// "Big-M", "phase 1" or "phase 2".
const char* phase_name(SolvePhase phase);

// The method's name, e.g. "Two Phase Tableau Simplex method".
const char* method_name(SolutionMethod method);

// Solves `model` (as read; row 0 is set here) by the simplex method `method`
// in this process, on its engine from its start, recording every basis.
// Returns false with `refusal` set for a method without a simplex path (the
// multi-objective ones) or a model too large to solve.
bool trace_simplex_path(const LpModel& model, SolutionMethod method, SimplexPath& path,
                        std::string& refusal);

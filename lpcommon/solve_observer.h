// The steps of a simplex solve as data: a solve hands each step to an
// observer, which may write the results file's displays, record the steps
// for a test, or draw them. A solve without an observer formats nothing.
#pragma once

#include <vector>

#include "lp_model.h"
#include "working_lp.h"

enum class StepKind {
  kTableauForm,    // set-up: the working table before its objective row is priced out
  kStartingBasis,  // the starting basis of a solve, priced out
  kPriced,         // a pass priced the nonbasic columns (revised method)
  kPivotChosen,    // the entering column and leaving row of a pass, before the pivot
  kPivoted,        // after a pivot
  kFeasibleBasis,  // the penalty was too small: the solve goes on from phase 1's basis
  kEnd,            // the solve ended with `outcome`
};

struct SolveStep {
  StepKind kind = StepKind::kEnd;
  SolvePhase phase = SolvePhase::kBigM;
  int pass = 0;               // pivots made so far
  int entering_position = 0;  // nonbasic position of the entering column, 0 when none
  int entering_column = 0;
  int leaving_row = 0;  // basis position
  int leaving_column = 0;
  double pivot_element = 0.0;  // before the pivot divided its row
  bool priced = false;         // kStartingBasis: pricing out changed the objective row
  SolveOutcome outcome = SolveOutcome::kOptimal;
  const WorkingLp* lp = nullptr;
  // Column 0 holds the working objective value (row 0, in maximisation form)
  // and the basic solution (rows 1..m, by basis position). The tableau
  // method hands its tableau; the revised method its basis inverse, with the
  // pricing vector in row 0.
  const Table* table = nullptr;
  const Table* matrix = nullptr;  // revised: the working matrix, row 0 the cost row of the solve
  const std::vector<double>* reduced_costs = nullptr;  // revised: by nonbasic position
  const std::vector<double>* pivot_column = nullptr;   // revised: y(1..m) of the pass
};

class SolveObserver {
 public:
  virtual ~SolveObserver() = default;
  virtual void on_step(const SolveStep& step) = 0;
};

// A step of `kind` with the working problem and the table it is read from.
inline SolveStep make_step(StepKind kind, SolvePhase phase, int pass, const WorkingLp& lp,
                           const Table& table) {
  SolveStep step;
  step.kind = kind;
  step.phase = phase;
  step.pass = pass;
  step.lp = &lp;
  step.table = &table;
  return step;
}

// The objective kind the displays of a phase show: phase 1 minimises the
// sum of the artificial columns, the others work on the model's objective.
inline ObjectiveSense shown_kind(const WorkingLp& lp, SolvePhase phase) {
  return phase == SolvePhase::kPhaseOne ? ObjectiveSense::kMinimise : lp.objective_kind;
}

// The value of the working objective at a step, in the sense of its phase.
inline double step_objective(const SolveStep& step) {
  const double z = (*step.table)[0][0];
  return shown_kind(*step.lp, step.phase) == ObjectiveSense::kMaximise ? z : -z;
}

// The basic solution of a step mapped back to the model's variables.
inline ModelPoint step_point(const SolveStep& step) { return model_point(*step.lp, *step.table); }

// Hands `step` to the observer, when there is one.
inline void notify(SolveObserver* observer, const SolveStep& step) {
  if (observer != nullptr) observer->on_step(step);
}

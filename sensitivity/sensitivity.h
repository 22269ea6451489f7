// Sensitivity analysis at the optimum of a two-phase revised solve: the
// ranges of the objective coefficients and of the right-hand sides over
// which the optimal basis stays optimal and feasible.
#pragma once

#include <string>
#include <vector>

#include "range_limits.h"
#include "revised.h"

// One model variable at the optimum. value and reduced_cost as the solution
// report shows them (reduced cost in maximisation form, 0 when basic); cost
// the objective coefficient as read; cost_increase and cost_decrease how far
// that coefficient may rise or fall, all else fixed, with the basis staying
// optimal (kUnlimited when it may move without end).
struct VariableSensitivity {
  std::string name;
  double value = 0.0;
  double reduced_cost = 0.0;
  double cost = 0.0;
  double cost_increase = kUnlimited;
  double cost_decrease = kUnlimited;
};

// One constraint row at the optimum, in the sign of the model: activity,
// slack (right-hand side less activity) and dual price as the row
// information shows them; rhs as read; rhs_increase and rhs_decrease how
// far the right-hand side may rise or fall, all else fixed, with the basis
// staying feasible.
struct RowSensitivity {
  double activity = 0.0;
  double slack = 0.0;
  double rhs = 0.0;
  double dual_price = 0.0;
  double rhs_increase = kUnlimited;
  double rhs_decrease = kUnlimited;
};

// The analysis of one optimum. Lists count from 1; element 0 is unused.
struct SensitivityAnalysis {
  double objective = 0.0;                      // in the sense of the model
  bool degenerate = false;                     // a sign-restricted basic variable is 0
  std::vector<VariableSensitivity> variables;  // 1..n
  std::vector<RowSensitivity> rows;            // 1..m
};

// Analyses the optimum that solve_by_revised reached on a problem loaded
// with LpMethod::kTwoPhase. Row 0 of the basis inverse and the reduced costs
// are computed afresh from the optimal basis first, as for the solution
// report. The ranges are in the model's own terms: a free variable may change
// sign within them (its mirror column is the same variable), a row negated
// at set-up is ranged in its sign as read, and a minimised objective's cost
// ranges are those of the costs as read. With a degenerate optimum they hold
// for the basis found.
void analyse_sensitivity(RevisedProblem& problem, SensitivityAnalysis& analysis);

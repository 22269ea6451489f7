// The objective space of a model with two objective rows, as the bicriteria
// method computes it: the nondominated extreme solutions it records, the
// ideal and worst values, and the compromise solution of each Lp-metric.
#pragma once

#include <string>
#include <vector>

#include "lp_model.h"
#include "working_lp.h"

struct ObjectivePoint {
  double z1 = 0.0;  // in the sign of the model
  double z2 = 0.0;
  std::vector<double> x;  // the solution, 1..n
};

struct ObjectiveSpace {
  SolveOutcome outcome = SolveOutcome::kOptimal;
  std::vector<ObjectivePoint> points;  // E1, E2, ... in the order recorded
  double ideal[2] = {0.0, 0.0};        // the positive ideal values Z1*, Z2*
  double worst[2] = {0.0, 0.0};        // the negative ideal values Z1-, Z2-
  // The compromise solution of the L1, L2 and L-infinity metric (indices into
  // points), and the best compromise of the report (smallest sum of the three).
  int best_by_metric[3] = {0, 0, 0};
  int best_compromise = 0;
  ObjectiveSense objective_kind[2] = {ObjectiveSense::kMaximise, ObjectiveSense::kMaximise};
};

// Runs the bicriteria method on `model` (as read). Returns false with
// `refusal` set when the model does not have exactly two objective rows or
// is too large; an unbounded or infeasible model gives true with no points
// and the outcome set.
bool compute_objective_space(const LpModel& model, ObjectiveSpace& space, std::string& refusal);

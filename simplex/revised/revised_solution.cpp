// The values of the revised method's solution at an optimum: prices afresh,
// reduced costs and the row information of every constraint.
#include "revised.h"

namespace {

// True when `column` is basic at some basis position.
bool is_basic(const RevisedProblem& problem, int column) {
  for (int i = 1; i <= problem.m; ++i) {
    if (problem.basis[i] == column) return true;
  }
  return false;
}

}  // namespace

void price_optimal_basis(RevisedProblem& problem) {
  // Where an artificial column stays basic at 0 (a redundant row), the
  // penalty would shift the row prices by multiples of 9999: they are taken
  // from the model's costs alone, as the two-phase method prices them.
  double* cost = problem.matrix[0];
  std::vector<double> penalised;
  if (any_artificial_basic(problem)) {
    for (int a = 1; a <= problem.artificial_count; ++a) {
      const int column = problem.artificial_columns[a];
      penalised.push_back(cost[column]);
      cost[column] = 0.0;
    }
  }
  price_basis(problem);
  compute_reduced_costs(problem, cost, problem.basis_inverse[0]);
  for (size_t a = 0; a < penalised.size(); ++a)
    cost[problem.artificial_columns[a + 1]] = penalised[a];
}

std::vector<double> reduced_costs_by_column(const RevisedProblem& problem) {
  std::vector<double> by_column(problem.column_count + 1, 0.0);
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    by_column[problem.nonbasic[k]] = problem.reduced_cost[k];
  }
  return by_column;
}

void revised_row_information(const RevisedProblem& problem, int i, double& activity, double& slack,
                             double& rhs, double& dual_price) {
  const Table& inverse = problem.basis_inverse;
  const double* row = problem.matrix[i];
  activity = 0.0;
  slack = 0.0;
  split_row_activity(
      problem, [row](int column) { return row[column]; }, inverse, activity, slack);
  rhs = problem.matrix[i][0];
  const int c0 = problem.initial_basis[i];
  dual_price = inverse[0][i];
  if (problem.is_artificial[c0] && is_basic(problem, c0)) dual_price = 0.0;  // priced at cost 0
  if (problem.row_negated[i]) {
    activity = -activity;
    slack = -slack;
    rhs = -rhs;
    dual_price = -dual_price;
  }
}

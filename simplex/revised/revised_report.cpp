// The solution report of the revised method.
#include "revised.h"
#include "solution_report.h"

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

double nonbasic_reduced_cost(const RevisedProblem& problem, int column) {
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    if (problem.nonbasic[k] == column) return problem.reduced_cost[k];
  }
  return 0.0;
}

void revised_row_information(const RevisedProblem& problem, int i, double& activity, double& slack,
                             double& rhs, double& dual_price) {
  const Table& inverse = problem.basis_inverse;
  const double* row = problem.matrix[i];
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

void write_revised_solution(const RevisedProblem& problem, Report& out, int phase_one_count,
                            int phase_two_count) {
  // The reduced costs by column, looked up once for every variable.
  std::vector<double> reduced_cost(problem.column_count + 1, 0.0);
  for (int k = problem.nonbasic_count; k >= 1; --k) {
    reduced_cost[problem.nonbasic[k]] = problem.reduced_cost[k];
  }
  write_simplex_solution(out, "\n\n\n", problem, problem.basis_inverse, phase_one_count,
                         phase_two_count, [&](int j) { return reduced_cost[j]; });
  write_row_information(
      out, problem.m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        revised_row_information(problem, i, activity, slack, rhs, dual_price);
      });
}

void write_revised_report(RevisedProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count) {
  price_optimal_basis(problem);
  write_revised_solution(problem, out, phase_one_count, phase_two_count);
}

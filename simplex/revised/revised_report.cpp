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

void write_revised_report(RevisedProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count) {
  Table& inverse = problem.basis_inverse;
  const Table& matrix = problem.matrix;

  // z, the pricing vector and the reduced costs afresh from the optimal
  // basis: the ones the pivots carried hold the rounding of every pivot,
  // magnified by the penalty in the Big-M method.
  price_basis(problem);
  compute_reduced_costs(problem, problem.matrix[0], inverse[0]);

  write_simplex_solution(out, "\n\n\n", problem, inverse, phase_one_count, phase_two_count,
                         [&](int j) {
                           for (int k = 1; k <= problem.nonbasic_count; ++k) {
                             if (problem.nonbasic[k] == j) return problem.reduced_cost[k];
                           }
                           return 0.0;
                         });

  write_row_information(
      out, problem.m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        split_row_activity(problem, matrix[i], inverse, activity, slack);
        rhs = matrix[i][0];
        // The shadow price of the row as read, in the maximisation form: its
        // pricing-vector entry, except that a row still served by its artificial
        // column has none.
        const int c0 = problem.initial_basis[i];
        dual_price = inverse[0][i];
        if (problem.is_artificial[c0] && is_basic(problem, c0)) dual_price = 0.0;
        if (problem.row_negated[i]) {
          activity = -activity;
          slack = -slack;
          rhs = -rhs;
          dual_price = -dual_price;
        }
      });
}

// The solution report of the revised method.
#include "revised_report.h"

#include "solution_report.h"

// Passes the basis inverse and the pricing held in the problem to the shared report writers, with
// callbacks that supply values by column or by row.
void write_revised_solution(const RevisedProblem& problem, Report& out, int phase_one_count,
                            int phase_two_count) {
  // The passes keep reduced costs by nonbasic position, while the writer asks by column j.
  const std::vector<double> reduced_cost = reduced_costs_by_column(problem);
  write_simplex_solution(out, "\n\n\n", problem, problem.basis_inverse, phase_one_count,
                         phase_two_count, [&](int j) { return reduced_cost[j]; });
  write_row_information(
      out, problem.m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        revised_row_information(problem, i, activity, slack, rhs, dual_price);
      });
}

void write_revised_report(RevisedProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count) {
  // Must come first, because the writer takes the problem as const and cannot price it.
  price_optimal_basis(problem);
  write_revised_solution(problem, out, phase_one_count, phase_two_count);
}

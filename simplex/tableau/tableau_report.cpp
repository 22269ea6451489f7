// The solution report of the tableau method.
#include "tableau_report.h"

#include "solution_report.h"

// Prices row 0 afresh before it writes anything, then gives the shared report writers callbacks
// that read the column figures from row 0 and the row figures from the tableau.
void write_tableau_report(TableauProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count) {
  price_optimal_tableau(problem);
  const Table& tableau = problem.tableau;
  write_simplex_solution(out, "\n\n", problem, tableau, phase_one_count, phase_two_count,
                         [&](int j) { return tableau[0][j]; });
  write_row_information(
      out, problem.m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        tableau_row_information(problem, i, activity, slack, rhs, dual_price);
      });
}

// The solution report of the tableau method.
#include "simplex_constants.h"
#include "solution_report.h"
#include "tableau.h"

namespace {

// The cost of column c in the maximisation form that row 0 was built from.
double maximisation_cost(const TableauProblem& problem, int c) {
  if (c <= problem.nx) {
    const double as_read = problem.model_copy[0][c];
    return problem.objective_kind == kMaximise ? as_read : -as_read;
  }
  if (problem.is_artificial[c]) return problem.method == LpMethod::kBigM ? -kBigM : 0.0;
  return 0.0;  // slack
}

}  // namespace

void write_tableau_report(TableauProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count) {
  Table& tableau = problem.tableau;
  const Table& copy = problem.model_copy;
  const int m = problem.m;
  const int n = problem.n;
  const int nx = problem.nx;

  // Row 0 afresh from the costs and the optimal rows: the row the pivots
  // carried holds the rounding of every pivot, magnified by the penalty in
  // the Big-M method; priced anew it holds only that of the final rows.
  double* objective = tableau[0];
  for (int j = 0; j <= problem.column_count; ++j) objective[j] = -maximisation_cost(problem, j);
  objective[0] = 0.0;
  price_out_basis(objective, problem);

  // A free variable whose mirror column is basic takes minus its value.
  const ModelPoint point = model_point(problem, tableau);

  write_iteration_count(out, "\n\n",
                        problem.method == LpMethod::kTwoPhase && problem.artificial_count > 0,
                        phase_one_count, phase_two_count);
  write_optimal_solution(
      out, n,
      [&](int j, double& value, double& reduced_cost) -> const std::string& {
        value = point.x[j];
        reduced_cost = point.basic[j] ? 0.0 : tableau[0][j];
        return problem.var_name[j];
      },
      problem.objective_kind == kMaximise ? tableau[0][0] : -tableau[0][0]);

  write_row_information(
      out, m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        for (int k = 1; k <= m; ++k) {
          const int column = problem.basis[k];
          const double term = copy[i][column] * tableau[k][0];
          if (column <= nx) {
            activity += term;
          } else {
            slack += term;
          }
        }
        rhs = copy[i][0];
        // The shadow price of the row: the row-0 entry of its starting column
        // plus that column's cost, on the row as read.
        const int c = problem.initial_basis[i];
        dual_price = tableau[0][c] + maximisation_cost(problem, c);
        if (problem.row_negated[i]) dual_price = -dual_price;
      });
}

// The solution report of the tableau method.
#include "simplex_constants.h"
#include "solution_report.h"
#include "tableau.h"

namespace {

// The cost of column c in the maximisation form that row 0 was built from.
// Where an artificial column stays basic at 0 (a redundant row), the
// penalty would shift the row prices by multiples of 9999: they are taken
// from the model's costs alone, as the two-phase method prices them.
double maximisation_cost(const TableauProblem& problem, int c, bool penalty) {
  if (c <= problem.nx) {
    const double cost = as_read(problem, 0, c);
    return problem.objective_kind == kMaximise ? cost : -cost;
  }
  if (problem.is_artificial[c]) return penalty ? -kBigM : 0.0;
  return 0.0;  // slack
}

}  // namespace

void write_tableau_report(TableauProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count) {
  Table& tableau = problem.tableau;

  // Row 0 afresh from the costs and the optimal rows: the row the pivots
  // carried holds the rounding of every pivot, magnified by the penalty in
  // the Big-M method; priced anew it holds only that of the final rows.
  double* objective = tableau[0];
  const bool penalty = problem.method == LpMethod::kBigM && !any_artificial_basic(problem);
  for (int j = 0; j <= problem.column_count; ++j) {
    objective[j] = -maximisation_cost(problem, j, penalty);
  }
  objective[0] = 0.0;
  price_out_basis(objective, problem);

  write_simplex_solution(out, "\n\n", problem, tableau, phase_one_count, phase_two_count,
                         [&](int j) { return tableau[0][j]; });

  write_row_information(
      out, problem.m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        // The model's columns as read; the added ones as set-up placed them.
        split_row_activity(
            problem,
            [&](int column) {
              return column <= problem.nx ? as_read(problem, i, column)
                                          : added_entry(problem, i, column);
            },
            tableau, activity, slack);
        rhs = as_read(problem, i, 0);
        // The shadow price of the row: the row-0 entry of its starting column
        // plus that column's cost, on the row as read.
        const int c = problem.initial_basis[i];
        dual_price = tableau[0][c] + maximisation_cost(problem, c, penalty);
        if (problem.row_negated[i]) dual_price = -dual_price;
      });
}

// The values of the tableau method's solution at an optimum: row 0 priced
// afresh and the row information of every constraint.
#include "simplex_constants.h"
#include "tableau.h"

namespace {

// The cost of column c in the maximisation form that row 0 was built from.
// Where an artificial column stays basic at 0 (a redundant row), the
// penalty would shift the row prices by multiples of 9999: they are taken
// from the model's costs alone, as the two-phase method prices them.
double maximisation_cost(const TableauProblem& problem, int c, bool penalty) {
  if (c <= problem.nx) {
    const double cost = as_read(problem, 0, c);
    return problem.objective_kind == ObjectiveSense::kMaximise ? cost : -cost;
  }
  if (problem.is_artificial[c]) return penalty ? -kBigM : 0.0;
  return 0.0;  // slack
}

// True when row 0 carries the penalty on the artificial columns: the Big-M
// method with no artificial column left basic.
bool penalised(const TableauProblem& problem) {
  return problem.method == LpMethod::kBigM && !any_artificial_basic(problem);
}

}  // namespace

void price_optimal_tableau(TableauProblem& problem) {
  double* objective = problem.tableau[0];
  const bool penalty = penalised(problem);
  for (int j = 0; j <= problem.column_count; ++j) {
    objective[j] = -maximisation_cost(problem, j, penalty);
  }
  objective[0] = 0.0;
  price_out_basis(objective, problem);
}

void tableau_row_information(const TableauProblem& problem, int i, double& activity, double& slack,
                             double& rhs, double& dual_price) {
  const Table& tableau = problem.tableau;
  activity = 0.0;
  slack = 0.0;
  // The model's columns as read; the added ones as set-up placed them.
  split_row_activity(
      problem,
      [&](int column) {
        return column <= problem.nx ? as_read(problem, i, column) : added_entry(problem, i, column);
      },
      tableau, activity, slack);
  rhs = as_read(problem, i, 0);
  // The shadow price of the row: the row-0 entry of its starting column
  // plus that column's cost, on the row as read.
  const int c = problem.initial_basis[i];
  dual_price = tableau[0][c] + maximisation_cost(problem, c, penalised(problem));
  if (problem.row_negated[i]) dual_price = -dual_price;
}

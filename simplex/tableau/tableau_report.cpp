// The solution report of the tableau method.
#include "simplex_constants.h"
#include "tableau.h"

namespace {

// The cost of column c in the maximisation form that row 0 was built from.
double maximisation_cost(const TableauProblem& problem, int c) {
  if (c <= problem.nx) {
    const double as_read = problem.model_copy[0][c];
    return problem.objective_kind == kMaximise ? as_read : -as_read;
  }
  if (problem.is_artificial[c]) return problem.method == TableauMethod::kBigM ? -kBigM : 0.0;
  return 0.0;  // slack
}

}  // namespace

void write_tableau_report(TableauProblem& problem, int phase_one_count, int phase_two_count) {
  Report& out = *problem.results;
  Table& tableau = problem.tableau;
  const Table& copy = problem.model_copy;
  const int m = problem.m;
  const int n = problem.n;
  const int nx = problem.nx;

  // A basic negative part stands for its variable, with a negative value.
  for (int f = 1; f <= problem.u; ++f) {
    for (int i = 1; i <= m; ++i) {
      if (problem.basis[i] == n + f) {
        tableau[i][0] = -tableau[i][0];
        problem.basis[i] = problem.unrestricted[f];
        break;
      }
    }
  }

  if (problem.method == TableauMethod::kTwoPhase && problem.artificial_count > 0) {
    out.text("\n\n   no. of iterations :\n");
    out.printf("             phase 1 : %d\n", phase_one_count);
    out.printf("             phase 2 : %d\n", phase_two_count);
  } else {
    out.printf("\n\n   no. of iterations : %d\n", phase_two_count);
  }
  out.text("\n   * optimal solution *\n");
  out.text("\n                   value  reduced cost\n");
  for (int j = 1; j <= n; ++j) {
    double value = 0.0;
    double reduced_cost = tableau[0][j];
    for (int i = 1; i <= m; ++i) {
      if (problem.basis[i] == j) {
        value = tableau[i][0];
        reduced_cost = 0.0;
        break;
      }
    }
    out.printf("\n    %-6s", problem.var_name[j].c_str());
    out.num(" %13.4f", value);
    out.num(" %13.4f", reduced_cost);
  }
  out.text("\n\n   * objective function *\n\n");
  out.num("    Z      %13.4f\n",
          problem.objective_kind == kMaximise ? tableau[0][0] : -tableau[0][0]);

  out.text("\n   * row information of system constraints *\n");
  out.text("\n                  G(x)       SK(or SP)        RHS       DUAL PRICE\n");
  for (int i = 1; i <= m; ++i) {
    double activity = 0.0;
    double slack = 0.0;
    for (int k = 1; k <= m; ++k) {
      const int column = problem.basis[k];
      const double term = copy[i][column] * tableau[k][0];
      if (column <= nx) {
        activity += term;
      } else {
        slack += term;
      }
    }
    // The shadow price of the row: the row-0 entry of its starting column
    // plus that column's cost, on the row as read.
    const int c = problem.initial_basis[i];
    double dual_price = tableau[0][c] + maximisation_cost(problem, c);
    if (problem.row_negated[i]) dual_price = -dual_price;
    out.printf("    G %2d   ", i);
    out.num("%13.4f", activity);
    out.num(" %13.4f", slack);
    out.num(" %13.4f", copy[i][0]);
    out.num(" %13.4f\n", dual_price);
  }
}

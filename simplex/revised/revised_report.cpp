// The solution report of the revised method.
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

void write_revised_report(RevisedProblem& problem, int phase_one_count, int phase_two_count) {
  Report& out = *problem.results;
  Table& inverse = problem.basis_inverse;
  const Table& matrix = problem.matrix;
  const int m = problem.m;
  const int n = problem.n;
  const int nx = problem.nx;
  const bool minimise = problem.objective_kind != kMaximise;

  // A basic mirror column stands for its variable, with the negated value.
  for (int f = 1; f <= problem.u; ++f) {
    for (int i = 1; i <= m; ++i) {
      if (problem.basis[i] == n + f) {
        inverse[i][0] = -inverse[i][0];
        problem.basis[i] = problem.unrestricted[f];
        break;
      }
    }
  }

  if (problem.method == RevisedMethod::kTwoPhase && problem.artificial_count > 0) {
    out.text("\n\n\n   no. of iterations :\n");
    out.printf("             phase 1 : %d\n", phase_one_count);
    out.printf("             phase 2 : %d\n", phase_two_count);
  } else {
    out.printf("\n\n\n   no. of iterations : %d\n", phase_two_count);
  }
  out.text("\n   * optimal solution *\n");
  out.text("\n                   value  reduced cost\n");
  for (int j = 1; j <= n; ++j) {
    double value = 0.0;
    double reduced_cost = 0.0;
    bool basic = false;
    for (int i = 1; i <= m && !basic; ++i) {
      if (problem.basis[i] == j) {
        value = inverse[i][0];
        basic = true;
      }
    }
    for (int k = 1; k <= problem.nonbasic_count && !basic; ++k) {
      if (problem.nonbasic[k] == j) {
        reduced_cost = problem.reduced_cost[k];
        break;
      }
    }
    out.printf("\n    %-6s", problem.var_name[j].c_str());
    out.num(" %13.4f", value);
    out.num(" %13.4f", reduced_cost);
  }
  out.text("\n\n   * objective function *\n\n");
  out.num("    Z      %13.4f\n", minimise ? -inverse[0][0] : inverse[0][0]);

  out.text("\n   * row information of system constraints *\n");
  out.text("\n                  G(x)       SK(or SP)        RHS       DUAL PRICE\n");
  for (int i = 1; i <= m; ++i) {
    double activity = 0.0;
    double slack = 0.0;
    for (int k = 1; k <= m; ++k) {
      const int column = problem.basis[k];
      const double term = matrix[i][column] * inverse[k][0];
      if (column <= nx) {
        activity += term;
      } else {
        slack += term;
      }
    }
    double rhs = matrix[i][0];
    // The shadow price of the row as read, in the maximisation form: its
    // pricing-vector entry, except that a row still served by its artificial
    // column has none.
    const int c0 = problem.initial_basis[i];
    double dual_price = inverse[0][i];
    if (problem.is_artificial[c0] && is_basic(problem, c0)) dual_price = 0.0;
    if (problem.row_negated[i]) {
      activity = -activity;
      slack = -slack;
      rhs = -rhs;
      dual_price = -dual_price;
    }
    out.printf("    G %2d   ", i);
    out.num("%13.4f", activity);
    out.num(" %13.4f", slack);
    out.num(" %13.4f", rhs);
    out.num(" %13.4f\n", dual_price);
  }
}

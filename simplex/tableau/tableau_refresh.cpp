// The tableau recomputed from the model for the current basis.
#include <algorithm>
#include <cmath>

#include "basis_factor.h"
#include "simplex_constants.h"
#include "tableau.h"

double TableauColumns::entry(int i, int j) const {
  if (j > problem_.nx) return added_entry(problem_, i, j);
  const double value = as_read(problem_, i, j);
  return problem_.row_negated[i] ? -value : value;
}

Refresh refresh_tableau(TableauProblem& problem, bool force) {
  const int m = problem.m;
  const int N = problem.column_count;
  const int positions = N - m;
  const TableauColumns columns(problem);
  BasisFactor factor;
  if (!factor.factorise(problem, columns)) return Refresh::kFailed;

  // Column 0 and the nonbasic columns in basis terms, one after another.
  std::vector<double> solved(static_cast<size_t>(m) * (positions + 1));
  for (int p = 0; p <= positions; ++p) {
    const int j = p == 0 ? 0 : problem.nonbasic[p];
    double* column = solved.data() + static_cast<size_t>(p) * m;
    for (int i = 1; i <= m; ++i) column[i - 1] = columns.entry(i, j);
  }
  factor.solve_columns(solved.data(), positions + 1);

  TableauProblem fresh;
  static_cast<WorkingLp&>(fresh) = problem;
  fresh.model_rows = problem.model_rows;
  fresh.tableau.resize(m + 1, positions + 1);
  for (int i = 1; i <= m; ++i) {
    for (int p = 0; p <= positions; ++p) {
      fresh.tableau[i][p] = solved[static_cast<size_t>(p) * m + (i - 1)];
    }
  }
  // Row 0 and its parts from the objective before pricing.
  std::vector<double> row(problem.unpriced.begin(), problem.unpriced.begin() + N + 1);
  price_out_basis(row.data(), fresh);
  std::vector<double> penalty;
  std::vector<double> cost;
  if (problem.split) {
    penalty.assign(problem.unpriced_penalty.begin(), problem.unpriced_penalty.begin() + N + 1);
    cost.assign(problem.unpriced_cost.begin(), problem.unpriced_cost.begin() + N + 1);
    price_out_basis(penalty.data(), fresh);
    price_out_basis(cost.data(), fresh);
    // Row 0 as the parts make it.
    for (int j = 0; j <= N; ++j) row[j] = cost[j] + kBigM * penalty[j];
  }

  bool agree = !force;
  for (int i = 1; agree && i <= m; ++i) {
    agree = values_agree(problem.tableau[i], fresh.tableau[i], positions + 1);
  }
  if (agree) agree = values_agree(problem.tableau[0], row.data(), N + 1);
  if (agree && problem.split) {
    agree = values_agree(problem.penalty_row.data(), penalty.data(), N + 1) &&
            values_agree(problem.cost_row.data(), cost.data(), N + 1);
  }
  if (agree) return Refresh::kAgrees;

  for (int i = 1; i <= m; ++i) {
    std::copy(fresh.tableau[i], fresh.tableau[i] + positions + 1, problem.tableau[i]);
  }
  std::copy(row.begin(), row.end(), problem.tableau[0]);
  if (problem.split) {
    std::copy(penalty.begin(), penalty.end(), problem.penalty_row.begin());
    std::copy(cost.begin(), cost.end(), problem.cost_row.begin());
  }
  return Refresh::kReplaced;
}

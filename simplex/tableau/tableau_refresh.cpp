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

namespace {

// Row 0 afresh for the factorised basis from `unpriced` (row 0 before
// pricing out): unpriced - y A with B^T y = unpriced of the basic columns,
// over columns 0..N (column 0 the right-hand side).
void fresh_objective(const TableauProblem& problem, const WorkingColumnsView& columns,
                     const BasisFactor& factor, const std::vector<double>& unpriced,
                     std::vector<double>& row) {
  const int m = problem.m;
  std::vector<double> y(m + 1, 0.0);
  for (int k = 1; k <= m; ++k) y[k] = unpriced[problem.basis[k]];
  factor.solve_transposed(y);
  row.assign(unpriced.begin(), unpriced.begin() + problem.column_count + 1);
  for (int j = 0; j <= problem.column_count; ++j) {
    double sum = 0.0;
    for (int i = 1; i <= m; ++i) {
      if (y[i] != 0.0) sum += y[i] * columns.entry(i, j);
    }
    row[j] -= sum;
  }
}

// The basic solution and row 0 (with its parts) the tableau holds agree
// with those of the factorised basis: what an end of the passes reads.
bool ends_agree(const TableauProblem& problem, const WorkingColumnsView& columns,
                const BasisFactor& factor) {
  const int m = problem.m;
  const int N = problem.column_count;
  std::vector<double> x(m + 1, 0.0);
  std::vector<double> held(m + 1, 0.0);
  for (int i = 1; i <= m; ++i) {
    x[i] = columns.entry(i, 0);
    held[i] = problem.tableau[i][0];
  }
  factor.solve(x);
  refine_basic_solution(problem, columns, factor, x);
  // The held solution must also meet every row beside the row's own terms:
  // beside the largest value alone, a far larger one hides errors in all
  // the others.
  if (!values_agree(held.data() + 1, x.data() + 1, m) ||
      !(basic_solution_residual(problem, columns, held) <= kResidualTolerance)) {
    return false;
  }
  std::vector<double> row;
  fresh_objective(problem, columns, factor, problem.unpriced, row);
  // The basic columns' entries are 0 by construction.
  for (int k = 1; k <= m; ++k) row[problem.basis[k]] = problem.tableau[0][problem.basis[k]];
  if (!values_agree(problem.tableau[0], row.data(), N + 1)) return false;
  if (!problem.split) return true;
  fresh_objective(problem, columns, factor, problem.unpriced_penalty, row);
  for (int k = 1; k <= m; ++k) row[problem.basis[k]] = problem.penalty_row[problem.basis[k]];
  if (!values_agree(problem.penalty_row.data(), row.data(), N + 1)) return false;
  fresh_objective(problem, columns, factor, problem.unpriced_cost, row);
  for (int k = 1; k <= m; ++k) row[problem.basis[k]] = problem.cost_row[problem.basis[k]];
  return values_agree(problem.cost_row.data(), row.data(), N + 1);
}

}  // namespace

Refresh refresh_tableau(TableauProblem& problem, bool force) {
  const int m = problem.m;
  const int N = problem.column_count;
  const int positions = N - m;
  const TableauColumns columns(problem);
  BasisFactor factor;
  if (!factor.factorise(problem, columns)) return Refresh::kFailed;
  if (!force && ends_agree(problem, columns, factor)) return Refresh::kAgrees;

  // Column 0 and the nonbasic columns in basis terms, one after another.
  std::vector<double> solved(static_cast<size_t>(m) * (positions + 1));
  for (int p = 0; p <= positions; ++p) {
    const int j = p == 0 ? 0 : problem.nonbasic[p];
    double* column = solved.data() + static_cast<size_t>(p) * m;
    for (int i = 1; i <= m; ++i) column[i - 1] = columns.entry(i, j);
  }
  factor.solve_columns(solved.data(), positions + 1);
  // Column 0, the basic solution, refined to meet every row.
  std::vector<double> x(m + 1, 0.0);
  std::copy(solved.begin(), solved.begin() + m, x.begin() + 1);
  refine_basic_solution(problem, columns, factor, x);
  std::copy(x.begin() + 1, x.end(), solved.begin());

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

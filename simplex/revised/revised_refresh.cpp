// The basis inverse recomputed from the model for the current basis.
#include <algorithm>
#include <cmath>

#include "basis_factor.h"
#include "revised.h"

Refresh refresh_basis_inverse(RevisedProblem& problem, bool force) {
  const int m = problem.m;
  const MatrixColumns columns(problem);
  BasisFactor factor;
  if (!factor.factorise(problem, columns)) return Refresh::kFailed;
  Table& inverse = problem.basis_inverse;
  std::vector<double> x(m + 1, 0.0);
  for (int i = 1; i <= m; ++i) x[i] = problem.matrix[i][0];
  factor.solve(x);
  refine_basic_solution(problem, columns, factor, x);
  if (!force) {
    // The basic solution and row 0 (z and the pricing vector) of the
    // factorised basis against those held: what an end of the passes reads.
    const double* cost = problem.matrix[0];
    std::vector<double> held(m + 1, 0.0);
    std::vector<double> row(m + 1, 0.0);
    double z = 0.0;
    for (int i = 1; i <= m; ++i) {
      held[i] = inverse[i][0];
      row[i] = cost[problem.basis[i]];
      z += cost[problem.basis[i]] * x[i];
    }
    factor.solve_transposed(row);
    row[0] = z;
    // The held solution must also meet every row beside the row's own
    // terms: beside the largest value alone, a far larger one hides errors
    // in all the others.
    if (values_agree(held.data() + 1, x.data() + 1, m) &&
        basic_solution_residual(problem, columns, held) <= kResidualTolerance &&
        values_agree(inverse[0], row.data(), m + 1)) {
      return Refresh::kAgrees;
    }
  }
  Table fresh(m + 1, m + 1);
  factor.invert(fresh);
  for (int i = 1; i <= m; ++i) {
    fresh[i][0] = x[i];
    std::copy(fresh[i], fresh[i] + m + 1, inverse[i]);
  }
  price_basis(problem);
  return Refresh::kReplaced;
}

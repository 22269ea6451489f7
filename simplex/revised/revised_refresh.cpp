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
  Table fresh(m + 1, m + 1);
  factor.invert(fresh);
  std::vector<double> x(m + 1, 0.0);
  for (int i = 1; i <= m; ++i) x[i] = problem.matrix[i][0];
  factor.solve(x);
  for (int i = 1; i <= m; ++i) fresh[i][0] = x[i];

  Table& inverse = problem.basis_inverse;
  bool agree = !force;
  for (int i = 1; agree && i <= m; ++i) agree = values_agree(inverse[i], fresh[i], m + 1);
  if (!agree) {
    for (int i = 1; i <= m; ++i) std::copy(fresh[i], fresh[i] + m + 1, inverse[i]);
  }
  // Row 0 afresh from the cost row; kept as held where it agrees.
  std::vector<double> held(inverse[0], inverse[0] + m + 1);
  price_basis(problem);
  if (agree && values_agree(held.data(), inverse[0], m + 1)) {
    std::copy(held.begin(), held.end(), inverse[0]);
    return Refresh::kAgrees;
  }
  return Refresh::kReplaced;
}

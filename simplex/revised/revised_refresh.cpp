// The basis inverse recomputed from the model for the current basis.
#include <algorithm>
#include <cmath>

#include "basis_factor.h"
#include "revised.h"

namespace {

// The normalised constraint rows as the working matrix holds them; the
// passes never change them.
class MatrixColumns : public WorkingColumnsView {
 public:
  explicit MatrixColumns(const RevisedProblem& problem) : problem_(problem) {}
  double entry(int i, int j) const override { return problem_.matrix[i][j]; }

 private:
  const RevisedProblem& problem_;
};

}  // namespace

Certificate certify_revised(const RevisedProblem& problem, const double* cost) {
  return certify_optimum(problem, MatrixColumns(problem), cost, problem.cost_tolerance);
}

Certificate certify_revised_infeasible(const RevisedProblem& problem) {
  return certify_infeasible(problem, MatrixColumns(problem));
}

Certificate certify_revised_ray(const RevisedProblem& problem, int column,
                                const std::vector<char>& held) {
  return certify_ray(problem, MatrixColumns(problem), column, held);
}

double revised_residual(const RevisedProblem& problem) {
  const Table& matrix = problem.matrix;
  const Table& inverse = problem.basis_inverse;
  double largest = 0.0;
  for (int i = 1; i <= problem.m; ++i) {
    const double rhs = matrix[i][0];
    double sum = 0.0;
    double size = std::fabs(rhs);
    double largest_entry = 0.0;
    for (int k = 1; k <= problem.m; ++k) {
      const double a = matrix[i][problem.basis[k]];
      const double term = a * inverse[k][0];
      sum += term;
      size += std::fabs(term);
      largest_entry = std::max(largest_entry, std::fabs(a));
    }
    const double residual = row_residual(sum, rhs, size, largest_entry);
    if (!(residual <= largest)) largest = residual;
  }
  return largest;
}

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

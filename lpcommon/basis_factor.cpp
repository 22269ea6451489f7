/*
 * Builds a dense LU factorisation of the basis matrix from the entries a WorkingColumnsView
 * returns, and judges a simplex basis with it. BasisFactor must factorise successfully before it
 * solves; check_basis wraps that step and yields x and pi, which the certify functions then test
 * in turn, returning the first failure met. Feasible bases are only noted in the WorkingLp and
 * factorised later, when settle_sound_basis looks for one to return to. SparseColumns measures
 * residuals from lists of nonzeros, without a factorisation. Solution and scale vectors are
 * 1-based with slot 0 spare, so LAPACK is handed data() + 1.
 */
#include "basis_factor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

extern "C" {
// LAPACK (Fortran calling convention; the trailing lengths are those of the
// character arguments).
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
             const int* ipiv, double* b, const int* ldb, int* info, std::size_t trans_length);
double dlange_(const char* norm, const int* m, const int* n, const double* a, const int* lda,
               double* work, std::size_t norm_length);
void dgeequ_(const int* m, const int* n, const double* a, const int* lda, double* r, double* c,
             double* rowcnd, double* colcnd, double* amax, int* info);
void dgecon_(const char* norm, const int* n, const double* a, const int* lda, const double* anorm,
             double* rcond, double* work, int* iwork, int* info, std::size_t norm_length);
}

namespace {

// A basis whose reciprocal condition number is below this is taken as singular.
constexpr double kSmallestReciprocalCondition = 1e-16;

}  // namespace

bool BasisFactor::factorise(const WorkingLp& lp, const WorkingColumnsView& columns) {
  return factorise(lp.m, lp.basis, columns);
}

// Overwrites whatever was factorised before, so after a false return the object holds no usable
// factors and must not be solved with. `basis` is read from index 1. An empty problem (m = 0)
// succeeds, and the solves then return at once.
bool BasisFactor::factorise(int m, const std::vector<int>& basis,
                            const WorkingColumnsView& columns) {
  m_ = m;
  lu_.assign(static_cast<std::size_t>(m) * m, 0.0);
  pivots_.assign(std::max(m, 1), 0);
  row_scale_.assign(m + 1, 1.0);
  column_scale_.assign(m + 1, 1.0);
  if (m == 0) return true;
  for (int k = 1; k <= m; ++k) {
    // LAPACK stores by column: entry (i, k) sits at (k - 1) * m + (i - 1), so with m = 3 entry (2,
    // 3) is at 7. The product is formed in size_t to stay clear of int overflow.
    double* column = lu_.data() + static_cast<std::size_t>(k - 1) * m;
    for (int i = 1; i <= m; ++i) column[i - 1] = columns.entry(i, basis[k]);
  }
  // Equilibrated first (rows, then columns, to a largest entry of 1), so
  // that the condition estimate judges the basis and not the model's units.
  int info = 0;
  double row_ratio = 0.0;
  double column_ratio = 0.0;
  double largest = 0.0;
  // dgeequ only computes the scales and leaves the matrix as it is; the loop below applies them.
  dgeequ_(&m, &m, lu_.data(), &m, row_scale_.data() + 1, column_scale_.data() + 1, &row_ratio,
          &column_ratio, &largest, &info);
  if (info != 0) return false;  // a zero row or column
  for (int k = 1; k <= m; ++k) {
    double* column = lu_.data() + static_cast<std::size_t>(k - 1) * m;
    // For rows (4, 1) and (8, 0), R = (1/4, 1/8) gives (1, 0.25) and (1, 0), then C = (1, 4) gives
    // (1, 1) and (1, 0). The solves must undo exactly these factors, so both scales are kept with
    // the LU.
    for (int i = 1; i <= m; ++i) column[i - 1] *= row_scale_[i] * column_scale_[k];
  }
  // Sized for dgecon, which needs 4m doubles and m integers of workspace.
  std::vector<double> work(4 * static_cast<std::size_t>(m));
  // Taken before dgetrf, which overwrites the matrix with its factors; dgecon needs the 1-norm of
  // the matrix as it was.
  const double norm = dlange_("1", &m, &m, lu_.data(), &m, work.data(), 1);
  dgetrf_(&m, &m, lu_.data(), &m, pivots_.data(), &info);
  // A positive info is an exactly zero pivot. The norm test turns away a matrix with infinite or
  // NaN entries.
  if (info != 0 || !std::isfinite(norm)) return false;
  double rcond = 0.0;
  std::vector<int> iwork(m);
  dgecon_("1", &m, lu_.data(), &m, &norm, &rcond, work.data(), iwork.data(), &info, 1);
  // Near-singular matrices pass dgetrf without a zero pivot; the estimate catches those. A NaN
  // estimate fails the comparison as well.
  return info == 0 && rcond >= kSmallestReciprocalCondition;
}

// With B' = R B C the equilibrated basis matrix: B x = b is B' (C^-1 x) = R b,
// and B^T y = c is B'^T (R^-1 y) = C c.

void BasisFactor::solve(std::vector<double>& values) const { solve_columns(values.data() + 1, 1); }

// Input is indexed by basis position and output by row, so the scales swap places compared with
// solve_columns: C before the triangular solves, R after them.
void BasisFactor::solve_transposed(std::vector<double>& values) const {
  // LAPACK requires a leading dimension of at least 1, so an empty basis must not reach it.
  if (m_ == 0) return;
  for (int k = 1; k <= m_; ++k) values[k] *= column_scale_[k];
  const int one = 1;
  int info = 0;
  dgetrs_("T", &m_, &one, lu_.data(), &m_, pivots_.data(), values.data() + 1, &m_, &info, 1);
  for (int i = 1; i <= m_; ++i) values[i] *= row_scale_[i];
}

// Scales by R, solves with the factors, then scales by C, all in the caller's storage. `columns`
// is 0-based and packed with stride m_, which is why solve passes the address of its entry 1.
void BasisFactor::solve_columns(double* columns, int count) const {
  if (m_ == 0 || count <= 0) return;
  const std::size_t m = static_cast<std::size_t>(m_);
  for (int c = 0; c < count; ++c) {
    double* column = columns + c * m;
    for (int i = 1; i <= m_; ++i) column[i - 1] *= row_scale_[i];
  }
  int info = 0;
  dgetrs_("N", &m_, &count, lu_.data(), &m_, pivots_.data(), columns, &m_, &info, 1);
  for (int c = 0; c < count; ++c) {
    double* column = columns + c * m;
    for (int k = 1; k <= m_; ++k) column[k - 1] *= column_scale_[k];
  }
}

void BasisFactor::invert(Table& inverse) const {
  const int m = m_;
  scratch_.assign(static_cast<std::size_t>(m) * m, 0.0);
  for (int k = 0; k < m; ++k) scratch_[static_cast<std::size_t>(k) * m + k] = 1.0;
  solve_columns(scratch_.data(), m);
  // Column k of the solution is column k of the inverse.
  for (int i = 1; i <= m; ++i) {
    for (int k = 1; k <= m; ++k) {
      inverse[i][k] = scratch_[static_cast<std::size_t>(k - 1) * m + (i - 1)];
    }
  }
}

double basic_solution_residual(const WorkingLp& lp, const WorkingColumnsView& columns,
                               const std::vector<double>& x, std::vector<double>* size) {
  const int m = lp.m;
  if (size != nullptr) size->assign(m + 1, 0.0);
  double largest = 0.0;
  // Every basic column's entry counted.
  for (int i = 1; i <= m; ++i) {
    const double rhs = columns.entry(i, 0);
    double sum = 0.0;
    // The right-hand side counts as a term, so a row with b = 2 and products 6 and -4 has size 12
    // although its sum is only 2.
    double terms = std::fabs(rhs);
    double largest_entry = 0.0;
    for (int k = 1; k <= m; ++k) {
      const double a = columns.entry(i, lp.basis[k]);
      const double term = a * x[k];
      sum += term;
      terms += std::fabs(term);
      largest_entry = std::max(largest_entry, std::fabs(a));
    }
    if (size != nullptr) (*size)[i] = terms;
    const double residual = row_residual(sum, rhs, terms, largest_entry);
    if (!(residual <= largest)) largest = residual;
  }
  return largest;
}

// `factor` must hold the basis lp.basis names now, since the residual is formed from lp.basis and
// the correction solved with `factor`. A solution that already meets the tolerance is left
// untouched.
void refine_basic_solution(const WorkingLp& lp, const WorkingColumnsView& columns,
                           const BasisFactor& factor, std::vector<double>& x) {
  const int m = lp.m;
  std::vector<double> correction(m + 1, 0.0);
  for (int step = 0; step < 2; ++step) {
    if (basic_solution_residual(lp, columns, x) <= kResidualTolerance) return;
    for (int i = 1; i <= m; ++i) {
      double sum = columns.entry(i, 0);
      for (int k = 1; k <= m; ++k) sum -= columns.entry(i, lp.basis[k]) * x[k];
      // The correction d solves B d = b - B x, so x + d would meet the rows exactly but for
      // rounding.
      correction[i] = sum;
    }
    factor.solve(correction);
    for (int k = 1; k <= m; ++k) x[k] += correction[k];
  }
}

// Works in two stages: a cheap test against the value's own magnitude settles most cases without a
// solve, and only a value failing it pays for a transposed solve that gives its true size.
bool basic_values_nonnegative(const WorkingLp& lp, const WorkingColumnsView& columns,
                              const BasisFactor* factor, const std::vector<double>& x,
                              bool skip_artificial) {
  const int m = lp.m;
  BasisFactor own;
  std::vector<double> size;  // of each row's terms, once a value needs its own size
  std::vector<double> row;
  for (int k = 1; k <= m; ++k) {
    if (skip_artificial && lp.is_artificial[lp.basis[k]]) continue;
    // The size of a value is at least its magnitude: a value within the
    // tolerance of that needs no more.
    if (!(x[k] < -kFeasibilityTolerance * std::max(1.0, std::fabs(x[k])))) continue;
    if (factor == nullptr) {
      if (!own.factorise(lp, columns)) return false;
      // Later values in the loop reuse this factorisation instead of making another.
      factor = &own;
    }
    // x does not change during the loop, so the row sizes are computed once; after that `size`
    // holds m + 1 entries and is no longer empty.
    if (size.empty()) basic_solution_residual(lp, columns, x, &size);
    // Row k of B^-1: B^T z = e(k).
    row.assign(m + 1, 0.0);
    row[k] = 1.0;
    factor->solve_transposed(row);
    double terms = 1.0;
    // An error in row i reaches x[k] multiplied by B^-1(k, i), so this sum bounds how much
    // rounding of the rows' terms can show up in x[k].
    for (int i = 1; i <= m; ++i) terms += std::fabs(row[i]) * size[i];
    if (!(x[k] >= -kFeasibilityTolerance * terms)) return false;
  }
  return true;
}

void note_basis_if_feasible(WorkingLp& lp, const WorkingColumnsView& columns, const Table& values) {
  if (!basis_feasible(lp, values)) return;
  // Settling empties the list, so the new basis starts a fresh one, while the newest usable basis
  // of the full list survives as the sound basis.
  if (lp.noted_bases.size() >= kNotedBasesLimit) settle_sound_basis(lp, columns);
  BasisSnapshot& noted = lp.noted_bases.emplace_back();
  // Slot 0 is copied too, so the snapshot keeps the 1-based indexing that factorise expects.
  noted.basis.assign(lp.basis.begin(), lp.basis.begin() + lp.m + 1);
  noted.nonbasic.assign(lp.nonbasic.begin(), lp.nonbasic.begin() + lp.nonbasic_count + 1);
  noted.nonbasic_count = lp.nonbasic_count;
}

// Walks from the newest basis back and stops at the first that factorises. When none does, the
// sound basis and the backtrack count stay as they were, but the list is still emptied.
void settle_sound_basis(WorkingLp& lp, const WorkingColumnsView& columns) {
  for (auto noted = lp.noted_bases.rbegin(); noted != lp.noted_bases.rend(); ++noted) {
    BasisFactor factor;
    if (!factor.factorise(lp.m, noted->basis, columns)) continue;
    // The lists can be moved out because every snapshot is dropped below.
    lp.sound_basis = std::move(noted->basis);
    lp.sound_nonbasic = std::move(noted->nonbasic);
    lp.sound_nonbasic_count = noted->nonbasic_count;
    lp.backtracks = 0;
    break;
  }
  lp.noted_bases.clear();
}

// With no backtracks counted, the notes go without any factorisation and the sound basis stays the
// older one. A caller that wants the newest noted basis must settle first.
void forget_noted_bases(WorkingLp& lp, const WorkingColumnsView& columns) {
  if (lp.backtracks > 0) settle_sound_basis(lp, columns);
  lp.noted_bases.clear();
}

// The notes have to go first: left in place, a later settle_sound_basis could put one of these
// older bases over the one kept here.
void keep_sound_basis(WorkingLp& lp, const WorkingColumnsView& columns) {
  forget_noted_bases(lp, columns);
  keep_sound_basis(lp);
}

// Noted bases are newer than the stored sound basis, so they are settled before going back;
// otherwise the return would go further back than needed.
bool return_to_sound_basis(WorkingLp& lp, const WorkingColumnsView& columns) {
  settle_sound_basis(lp, columns);
  return return_to_sound_basis(lp);
}

// Both arrays are read from index 0. The scale comes from `fresh` alone: with a largest fresh
// entry of 1000, entries may differ by 1e-6. A NaN on either side counts as disagreement.
bool values_agree(const double* held, const double* fresh, int count) {
  double largest = 1.0;
  for (int p = 0; p < count; ++p) largest = std::max(largest, std::fabs(fresh[p]));
  for (int p = 0; p < count; ++p) {
    if (!(std::fabs(held[p] - fresh[p]) <= kAgreement * largest)) return false;
  }
  return true;
}

// With sum 2.002, rhs 2, size 12.002 and largest entry 2 the result is 0.002 / 12.002, about
// 1.7e-4. For terms of 1e-12 beside an entry of 1, the entry sets the scale. The 1e-300 keeps an
// all-zero row from dividing 0 by 0.
double row_residual(double sum, double rhs, double size, double largest_entry) {
  return std::fabs(sum - rhs) / std::max({size, largest_entry, 1e-300});
}

// Must run before either residual method, and again whenever the entries or dimensions change,
// since it copies the entries and sizes the scratch vectors.
void SparseColumns::build(const WorkingLp& lp, const WorkingColumnsView& columns) {
  const int m = lp.m;
  const int N = lp.column_count;
  // One slot more than there are columns, so column N also has an end. Columns 0..2 with 2, 1 and
  // 3 nonzeros give 0, 2, 3, 6.
  start_.assign(N + 2, 0);
  row_.clear();
  value_.clear();
  for (int j = 0; j <= N; ++j) {
    start_[j] = static_cast<int>(row_.size());
    for (int i = 1; i <= m; ++i) {
      const double a = columns.entry(i, j);
      if (a == 0.0) continue;
      row_.push_back(i);
      value_.push_back(a);
    }
  }
  start_[N + 1] = static_cast<int>(row_.size());
  // The spread of the entries of the columns (the right-hand sides apart:
  // their size says nothing of how a pivot loses accuracy).
  double smallest = 0.0;
  double largest = 0.0;
  for (std::size_t k = static_cast<std::size_t>(start_[1]); k < value_.size(); ++k) {
    const double magnitude = std::fabs(value_[k]);
    if (smallest == 0.0 || magnitude < smallest) smallest = magnitude;
    largest = std::max(largest, magnitude);
  }
  // Magnitudes from 0.01 to 5 are not wide (5 against 10), from 0.001 to 5 they are (5 against 1).
  // Columns without any nonzero count as wide, which selects the more frequent checks.
  wide_range_ = smallest == 0.0 || largest > kWellScaledRange * smallest;
  sum_.assign(m + 1, 0.0);
  size_.assign(m + 1, 0.0);
  largest_.assign(m + 1, 0.0);
}

// Accumulates B x minus the target column row by row, walking only the nonzeros of the basic
// columns. The scratch vectors are members, so concurrent calls on one object would mix their
// sums.
template <typename BasicValue>
double SparseColumns::residual_against(const WorkingLp& lp, int target, bool target_entries,
                                       BasicValue value_of) const {
  const int m = lp.m;
  for (int i = 1; i <= m; ++i) {
    sum_[i] = 0.0;
    size_[i] = 0.0;
    largest_[i] = 0.0;
  }
  for (int e = start_[target]; e < start_[target + 1]; ++e) {
    const int i = row_[e];
    // Assigned rather than added, as build lists a row at most once per column.
    sum_[i] = -value_[e];
    size_[i] = std::fabs(value_[e]);
    if (target_entries) largest_[i] = std::fabs(value_[e]);
  }
  for (int k = 1; k <= m; ++k) {
    const double x = value_of(k);
    // Skipping a zero value also leaves that column's entries out of largest_.
    // basic_solution_residual counts them, so for the same solution the result here can be larger.
    if (x == 0.0) continue;
    const int j = lp.basis[k];
    for (int e = start_[j]; e < start_[j + 1]; ++e) {
      const int i = row_[e];
      const double term = value_[e] * x;
      sum_[i] += term;
      size_[i] += std::fabs(term);
      largest_[i] = std::max(largest_[i], std::fabs(value_[e]));
    }
  }
  double largest = 0.0;
  for (int i = 1; i <= m; ++i) {
    // The target is already inside sum_ and size_, hence a right-hand side of 0.
    const double residual = row_residual(sum_[i], 0.0, size_[i], largest_[i]);
    if (!(residual <= largest)) largest = residual;
  }
  return largest;
}

double SparseColumns::column_residual(const WorkingLp& lp, int column, const double* y) const {
  return residual_against(lp, column, true, [y](int k) { return y[k]; });
}

double SparseColumns::solution_residual(const WorkingLp& lp, const Table& values) const {
  // Column 0 holds the right-hand sides, which are no entries of a row.
  return residual_against(lp, 0, false, [&values](int k) { return values[k][0]; });
}

// For pi = (2, -1), a(j) = (3, 4) and cost 1 the terms are 6 and -4: the reduced cost is 1 and the
// magnitude 11. Callers scale their tolerance by the magnitude, since cancelling terms leave
// rounding of that size.
double priced_column(const WorkingLp& lp, const WorkingColumnsView& columns,
                     const std::vector<double>& pi, const double* cost, int j, double& magnitude) {
  double sum = 0.0;
  magnitude = std::fabs(cost[j]);
  for (int i = 1; i <= lp.m; ++i) {
    if (pi[i] == 0.0) continue;
    const double a = columns.entry(i, j);
    if (a == 0.0) continue;
    const double term = pi[i] * a;
    sum += term;
    magnitude += std::fabs(term);
  }
  return sum - cost[j];
}

// On success `factor` is left holding the current basis, so callers can solve with it again. On
// failure `check` is back at its defaults, with x and pi empty.
bool check_basis(const WorkingLp& lp, const WorkingColumnsView& columns, const double* cost,
                 BasisFactor& factor, BasisCheck& check) {
  const int m = lp.m;
  check = BasisCheck();
  if (!factor.factorise(lp, columns)) return false;
  check.x.assign(m + 1, 0.0);
  for (int i = 1; i <= m; ++i) check.x[i] = columns.entry(i, 0);
  factor.solve(check.x);
  // Two steps of iterative refinement: the residual solved for and added.
  std::vector<double> correction(m + 1, 0.0);
  // Both steps run unconditionally here, unlike refine_basic_solution, which stops once the rows
  // are met.
  for (int step = 0; step < 2; ++step) {
    for (int i = 1; i <= m; ++i) {
      double sum = columns.entry(i, 0);
      for (int k = 1; k <= m; ++k) sum -= columns.entry(i, lp.basis[k]) * check.x[k];
      correction[i] = sum;
    }
    factor.solve(correction);
    for (int k = 1; k <= m; ++k) check.x[k] += correction[k];
  }
  if (cost != nullptr) {
    // pi with B^T pi = the costs of the basic columns.
    check.pi.assign(m + 1, 0.0);
    // Costs go in by basis position; the transposed solve replaces them with pi, indexed by row.
    for (int k = 1; k <= m; ++k) check.pi[k] = cost[lp.basis[k]];
    factor.solve_transposed(check.pi);
  }
  check.largest_residual = basic_solution_residual(lp, columns, check.x);
  return true;
}

const char* certificate_failure(Certificate certificate) {
  // There is no default label, so a compiler can warn when a new enumerator has no words yet.
  switch (certificate) {
    case Certificate::kCertified:
      break;
    case Certificate::kSingular:
      return "the basis matrix is singular to working precision";
    case Certificate::kRowsViolated:
      return "the solution does not meet the rows to working precision";
    case Certificate::kNegativeValue:
      return "a basic variable is negative at the solution";
    case Certificate::kArtificialPositive:
      return "an artificial variable is positive at the solution";
    case Certificate::kImproving:
      return "a reduced cost still improves the objective";
    case Certificate::kNoRay:
      return "the edge taken for a ray meets a row";
    case Certificate::kNotImproving:
      return "the edge taken for a ray does not improve the objective";
    case Certificate::kBarelyInfeasible:
      return "the rows are violated only by rounding errors";
  }
  return "";
}

namespace {

// No nonbasic column other than an artificial one has a reduced cost below 0
// beyond the optimality tolerance, relative to its terms.
bool dual_feasible(const WorkingLp& lp, const WorkingColumnsView& columns,
                   const std::vector<double>& pi, const double* cost, double cost_tolerance) {
  for (int k = 1; k <= lp.nonbasic_count; ++k) {
    const int j = lp.nonbasic[k];
    if (lp.is_artificial[j]) continue;
    double magnitude = 0.0;
    const double reduced = priced_column(lp, columns, pi, cost, j, magnitude);
    // The larger of the two tolerances applies: with a magnitude of 11 a column fails only below
    // both -cost_tolerance and -11 * kOptimalityTolerance.
    if (reduced < -std::max(cost_tolerance, kOptimalityTolerance * std::max(1.0, magnitude))) {
      return false;
    }
  }
  return true;
}

// What every certificate starts from: a fresh factorisation whose basic
// solution meets the rows. kCertified when it does.
Certificate fresh_basis(const WorkingLp& lp, const WorkingColumnsView& columns, const double* cost,
                        BasisFactor& factor, BasisCheck& check) {
  // Comes first because x and the residual mean nothing without a factorisation.
  if (!check_basis(lp, columns, cost, factor, check)) return Certificate::kSingular;
  if (!(check.largest_residual <= kResidualTolerance)) return Certificate::kRowsViolated;
  return Certificate::kCertified;
}

}  // namespace

Certificate certify_infeasible(const WorkingLp& lp, const WorkingColumnsView& columns) {
  std::vector<double> cost(lp.column_count + 1, 0.0);
  // Maximising with -1 on each artificial column minimises their sum.
  for (int j = 1; j <= lp.column_count; ++j) cost[j] = lp.is_artificial[j] ? -1.0 : 0.0;
  BasisFactor factor;
  BasisCheck check;
  const Certificate basis = fresh_basis(lp, columns, cost.data(), factor, check);
  if (basis != Certificate::kCertified) return basis;
  // Phase 1 proves nothing from a basis that is not feasible itself.
  if (!basic_values_nonnegative(lp, columns, &factor, check.x)) {
    return Certificate::kNegativeValue;
  }
  if (!dual_feasible(lp, columns, check.pi, cost.data(), kOptimalityTolerance)) {
    return Certificate::kImproving;
  }
  // Infeasible beyond doubt: an artificial column well above its tolerance.
  for (int k = 1; k <= lp.m; ++k) {
    const int j = lp.basis[k];
    // For a column whose tolerance is 1e-8, the value must exceed 1e-5. One such column is enough.
    if (lp.is_artificial[j] && check.x[k] > kInfeasibilityMargin * zero_tolerance_of(lp, j)) {
      return Certificate::kCertified;
    }
  }
  return Certificate::kBarelyInfeasible;
}

// `cost` must not be null here: the reduced costs are priced from it and from the pi it produces.
Certificate certify_optimum(const WorkingLp& lp, const WorkingColumnsView& columns,
                            const double* cost, double cost_tolerance, const Table* held) {
  BasisFactor factor;
  BasisCheck check;
  const Certificate basis = fresh_basis(lp, columns, cost, factor, check);
  if (basis != Certificate::kCertified) return basis;
  // The recomputed x can meet the rows while the method's own values have drifted, so the reported
  // values are put to the same test.
  if (held != nullptr) {
    std::vector<double> x(lp.m + 1, 0.0);
    for (int k = 1; k <= lp.m; ++k) x[k] = (*held)[k][0];
    if (!(basic_solution_residual(lp, columns, x) <= kResidualTolerance)) {
      return Certificate::kRowsViolated;
    }
  }
  if (artificial_above_zero(lp, [&](int k) { return check.x[k]; })) {
    return Certificate::kArtificialPositive;
  }
  if (!basic_values_nonnegative(lp, columns, &factor, check.x, true)) {
    return Certificate::kNegativeValue;
  }
  if (!dual_feasible(lp, columns, check.pi, cost, cost_tolerance)) {
    return Certificate::kImproving;
  }
  return Certificate::kCertified;
}

// `held` here is a flag per basis position 1..m, not a table of values as in certify_optimum.
// Without `cost`, pi stays empty and the reduced cost test is skipped.
Certificate certify_ray(const WorkingLp& lp, const WorkingColumnsView& columns, int column,
                        const std::vector<char>& held, const double* cost, double cost_tolerance) {
  const int m = lp.m;
  BasisFactor factor;
  BasisCheck check;
  const Certificate basis = fresh_basis(lp, columns, cost, factor, check);
  if (basis != Certificate::kCertified) return basis;
  if (cost != nullptr) {
    double magnitude = 0.0;
    const double reduced = priced_column(lp, columns, check.pi, cost, column, magnitude);
    // The same threshold as in dual_feasible, used the other way round: the column must lie
    // clearly below it to count as improving.
    if (!(reduced < -std::max(cost_tolerance, kOptimalityTolerance * std::max(1.0, magnitude)))) {
      return Certificate::kNotImproving;
    }
  }
  if (!basic_values_nonnegative(lp, columns, &factor, check.x)) {
    return Certificate::kNegativeValue;
  }
  std::vector<double> y(m + 1, 0.0);
  for (int i = 1; i <= m; ++i) y[i] = columns.entry(i, column);
  // Turns the entering column into basis terms, y = B^-1 a. Raising the entering variable by t
  // changes basic value k by -t * y[k].
  factor.solve(y);
  double size = 0.0;
  for (int k = 1; k <= m; ++k) size = std::max(size, std::fabs(y[k]));
  const double rounding = kFeasibilityTolerance * std::max(1.0, size);
  for (int k = 1; k <= m; ++k) {
    // A positive entry ends the edge: a value of 3 with y = 0.5 reaches 0 at t = 6, while with y =
    // -2 it grows as 3 + 2t without limit.
    if (y[k] > rounding) return Certificate::kNoRay;
    // A position held at 0 may not rise either, so a negative entry limits the edge there too.
    if (held[k] && y[k] < -rounding) return Certificate::kNoRay;
  }
  return Certificate::kCertified;
}

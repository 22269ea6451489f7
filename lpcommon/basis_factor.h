// The basis matrix of a working problem factorised afresh from the model's
// own data (LAPACK's LU factorisation with partial pivoting), and what the
// simplex methods check and recompute with it: the basic solution, the
// pricing vectors, the columns in basis terms and the basis inverse.
#pragma once

#include <cstddef>
#include <vector>

#include "working_lp.h"

// The normalised constraint rows 1..m of a working problem over columns
// 0..N (column 0 the right-hand side), as the method reads them from the
// model: entry(i, j).
class WorkingColumnsView {
 public:
  virtual ~WorkingColumnsView() = default;
  virtual double entry(int i, int j) const = 0;
};

// How a recomputation of a method's working table from the model went.
enum class Refresh {
  kAgrees,    // the table held agrees with the recomputed one, and is kept
  kReplaced,  // it did not: the recomputed one replaces it
  kFailed,    // the basis matrix is singular: nothing can be recomputed
};

class BasisFactor {
 public:
  // Factorises the basis matrix of the columns basis[1..m] of `columns`.
  // False when it is singular to working precision.
  bool factorise(const WorkingLp& lp, const WorkingColumnsView& columns);
  bool factorise(int m, const std::vector<int>& basis, const WorkingColumnsView& columns);

  // B x = right-hand sides, in place: `values` 1..m (entry 0 untouched).
  void solve(std::vector<double>& values) const;
  // B^T y = c: `values` 1..m in place.
  void solve_transposed(std::vector<double>& values) const;
  // B X = C for `count` columns of m entries each, stored one after another.
  void solve_columns(double* columns, int count) const;
  // The inverse of the basis matrix into rows and columns 1..m of `inverse`.
  void invert(Table& inverse) const;

 private:
  int m_ = 0;
  std::vector<double> lu_;                        // column-major m x m
  std::vector<int> pivots_;                       // LAPACK's row interchanges
  std::vector<double> row_scale_, column_scale_;  // 1..m: the equilibration R and C
  mutable std::vector<double> scratch_;
};

// A fresh look at a basis: the basic solution and the pricing vector from
// the model's data, and how well the rows are met.
struct BasisCheck {
  std::vector<double> x;          // 1..m by basis position
  std::vector<double> pi;         // 1..m, the pricing vector of the costs (empty without)
  double largest_residual = 0.0;  // of the rows, relative to their terms
};

// Factorises the basis of `lp` and computes x = B^-1 b (refined) and, when
// `cost` (by column 0..N) is given, its pricing vector. False when the basis
// matrix is singular.
bool check_basis(const WorkingLp& lp, const WorkingColumnsView& columns, const double* cost,
                 BasisFactor& factor, BasisCheck& check);

// The largest residual of the rows at the basic solution x (1..m by basis
// position), each row beside its own terms (see row_residual); the size of
// row i's terms (|b_i| and every |a x| added up) into size[i] when given.
double basic_solution_residual(const WorkingLp& lp, const WorkingColumnsView& columns,
                               const std::vector<double>& x, std::vector<double>* size = nullptr);

// Refines x, solved from B x = b with the basis `factor` holds: while a row
// is met no better than kResidualTolerance beside its own terms, at most
// twice, the residual is solved for and added. A right-hand side far larger
// than the others leaves rounding of its size in every value of a plain
// solve; refined, each row is met to the size of its own terms.
void refine_basic_solution(const WorkingLp& lp, const WorkingColumnsView& columns,
                           const BasisFactor& factor, std::vector<double>& x);

// True when no basic value x[k] (k = 1..m; artificial columns skipped when
// `skip_artificial`) is below 0 beyond the feasibility tolerance beside its
// own size: 1 plus the terms it is made of, sum over rows i of |B^-1(k, i)|
// times row i's terms at x. A value far larger than the others does not
// widen another's tolerance. `factor` holds the factorised basis, or is
// nullptr: the basis is then factorised when a value needs its size (false
// when it is singular).
bool basic_values_nonnegative(const WorkingLp& lp, const WorkingColumnsView& columns,
                              const BasisFactor* factor, const std::vector<double>& x,
                              bool skip_artificial = false);

// The sound basis a solve goes back to is the last basis of the passes with
// a feasible basic solution and a matrix that factorises. Its matrix is
// factorised only when a backtrack needs it: the passes note each such
// basis, and settle_sound_basis gives what factorising each one when it was
// noted would have given.

// Adds the current basis of `lp` to its noted bases when its basic solution
// (column 0 of `values`) is feasible; when kNotedBasesLimit are noted
// already, they are settled first.
void note_basis_if_feasible(WorkingLp& lp, const WorkingColumnsView& columns, const Table& values);

// The newest noted basis whose matrix factorises becomes the sound basis,
// and the backtracks since the last sound basis no longer count; the noted
// bases are dropped.
void settle_sound_basis(WorkingLp& lp, const WorkingColumnsView& columns);

// Drops the noted bases, settled first when backtracks are counted (a noted
// basis that factorises would have cleared them): at the end of a run of
// passes, and before another basis is kept as sound.
void forget_noted_bases(WorkingLp& lp, const WorkingColumnsView& columns);

// keep_sound_basis after forget_noted_bases.
void keep_sound_basis(WorkingLp& lp, const WorkingColumnsView& columns);

// return_to_sound_basis after settle_sound_basis.
bool return_to_sound_basis(WorkingLp& lp, const WorkingColumnsView& columns);

// The most noted bases held at once: a check every max(50, m) pivots notes
// this many in 64 x max(50, m) pivots, and each is two lists of integers,
// small beside the method's tables.
constexpr std::size_t kNotedBasesLimit = 64;

// The reduced cost of column j for the pricing vector pi and costs `cost`:
// pi x a(j) - cost[j], with its terms' size in `magnitude`.
double priced_column(const WorkingLp& lp, const WorkingColumnsView& columns,
                     const std::vector<double>& pi, const double* cost, int j, double& magnitude);

// The residual of a row at a basic solution: |sum - rhs| beside the size of
// the row's terms (|rhs| and every |a x| added up), and at least beside its
// largest entry, so that a row whose terms are all tiny is not judged by
// their rounding alone.
double row_residual(double sum, double rhs, double size, double largest_entry);

// The working columns 0..N of a problem by column, their nonzero entries
// only, as a view gives them: what the passes check their held entering
// column and basic solution against.
class SparseColumns {
 public:
  // Lists the entries of rows 1..m of columns 0..N of `columns`.
  void build(const WorkingLp& lp, const WorkingColumnsView& columns);

  // How far a column in basis terms as a method holds it, y (entries 1..m
  // by basis position), is from solving B y = a(column) with the model's own
  // columns: the largest residual of a row, each beside the size of its
  // terms (see row_residual). The pivots' rounding grows it; a method whose
  // held column is far off has lost its table's accuracy.
  double column_residual(const WorkingLp& lp, int column, const double* y) const;

  // The largest residual of the rows at the basic solution in column 0 of
  // `values` (row i for basis position i), each beside the size of its
  // terms (see row_residual; the largest entry there is that of the
  // columns at a nonzero value).
  double solution_residual(const WorkingLp& lp, const Table& values) const;

  // True when the rows' entries (right-hand sides apart) span more than
  // kWellScaledRange between their smallest and largest magnitude: the
  // models whose pivots lose accuracy fast, checked after every pivot. On
  // the others the checks run every max(50, m) pivots.
  bool wide_range() const { return wide_range_; }

 private:
  // The largest residual of the rows at the basic values value_of(k) (basis
  // position k) against column `target`, each beside the size of its terms;
  // the target's entries count among a row's entries when `target_entries`.
  template <typename BasicValue>
  double residual_against(const WorkingLp& lp, int target, bool target_entries,
                          BasicValue value_of) const;

  bool wide_range_ = true;
  std::vector<int> start_;  // column j at entries start_[j]..start_[j + 1] - 1
  std::vector<int> row_;
  std::vector<double> value_;
  mutable std::vector<double> sum_, size_, largest_;  // scratch by row
};

// The spread of magnitudes up to which a model counts as well scaled.
constexpr double kWellScaledRange = 1e3;

// A column in basis terms whose residual is above this is not pivoted on:
// the table is recomputed from the model first.
constexpr double kColumnResidualTolerance = 1e-7;

// Two computations of the same row agree when their entries differ by no
// more than kAgreement times the row's largest entry (at least 1).
constexpr double kAgreement = 1e-9;
bool values_agree(const double* held, const double* fresh, int count);

// What keeps an optimum from being certified; kCertified when nothing does.
enum class Certificate {
  kCertified,
  kSingular,            // the basis matrix is singular to working precision
  kRowsViolated,        // a row is not met at the basic solution
  kNegativeValue,       // a basic value is below 0 beyond the tolerance
  kArtificialPositive,  // an artificial column is basic above 0
  kImproving,           // a column's reduced cost still improves the objective
  kNoRay,               // the entering column of an unbounded end has a limiting row
  kNotImproving,        // the entering column of an unbounded end does not improve
  kBarelyInfeasible,    // phase 1 ends with its artificial columns only just above 0
};

// Phase 1 proves a model infeasible only with an artificial column this many
// times its tolerance above 0.
constexpr double kInfeasibilityMargin = 1000.0;

// The words of the results file for what failed.
const char* certificate_failure(Certificate certificate);

// Certifies the current basis of `lp` as optimal for the costs `cost` over
// columns 0..N (maximisation form, 0 on the artificial columns): from a
// fresh factorisation of the basis matrix, the basic solution meets every
// row to kResidualTolerance relative to its terms, no basic value is below
// 0 (each beside its own size, see basic_values_nonnegative) and no
// artificial column above 0 beyond the feasibility tolerance, and no
// nonbasic column other than an artificial one has a reduced cost below 0
// beyond kOptimalityTolerance relative to its terms, nor beyond
// `cost_tolerance`, the tolerance of the passes. When given, `held` (column
// 0, row k for basis position k) is the basic solution the method holds and
// reports: it must meet every row to kResidualTolerance as well.
Certificate certify_optimum(const WorkingLp& lp, const WorkingColumnsView& columns,
                            const double* cost, double cost_tolerance, const Table* held = nullptr);

// Certifies an unbounded end with entering column `column`: from a fresh
// factorisation the basic solution meets the rows and no basic value is
// below 0 (an artificial column may be positive: the ray is then one of the
// penalised problem, which the Big-M method checks by phase 1), and the
// column in basis terms has no entry above 0 beyond rounding (nor, where
// `held` flags a basis position held at 0, below 0): the edge it starts is
// a ray. With `cost` (the costs of the passes by column 0..N, maximisation
// form), the column's reduced cost from the fresh factorisation must also
// be below 0 beyond the tolerances of certify_optimum: an edge along which
// the objective does not change is no proof of unboundedness.
Certificate certify_ray(const WorkingLp& lp, const WorkingColumnsView& columns, int column,
                        const std::vector<char>& held, const double* cost = nullptr,
                        double cost_tolerance = 0.0);

// Certifies that phase 1 (maximise minus the sum of the artificial columns)
// has ended at its optimum with an artificial column above 0: from a fresh
// factorisation, the rows are met, no nonbasic column other than an
// artificial one improves phase 1, and some artificial column stands more
// than kInfeasibilityMargin times its tolerance above 0.
Certificate certify_infeasible(const WorkingLp& lp, const WorkingColumnsView& columns);

#include "clp_solve.h"

#include <algorithm>
#include <cmath>
#include <coin/ClpSimplex.hpp>
#include <coin/ClpSolve.hpp>
#include <coin/CoinFactorization.hpp>
#include <coin/CoinIndexedVector.hpp>
#include <coin/CoinMessageHandler.hpp>
#include <coin/CoinPackedMatrix.hpp>
#include <cstdint>
#include <cstring>

#include "basis_factor.h"
#include "simplex_constants.h"

namespace {

// CLP's messages into a text instead of standard output.
class LogKeeper : public CoinMessageHandler {
 public:
  explicit LogKeeper(std::string& log) : log_(log) {}
  // Each message as a line, without the seconds CLP adds to some (a results
  // file never depends on the time a run took).
  int print() override {
    std::string line = messageBuffer();
    const size_t time = line.find(" time ");
    if (time != std::string::npos && time + 6 < line.size() && line[time + 6] >= '0' &&
        line[time + 6] <= '9') {
      line.erase(time);
    }
    log_ += line;
    log_ += '\n';
    return 0;
  }

 private:
  std::string& log_;
};

// From this many constraint rows CLP's dual method runs to the end (CLP's
// option 8192): asked for the dual method, CLP otherwise gives way to its
// primal method at the start whenever the bounds it puts on a dual-infeasible
// start leave a large primal infeasibility, which every maximisation of
// positive costs does, and that takes two to four times as long on models of
// a few hundred rows. Smaller models keep CLP's choice: it costs nothing
// there, and their messages stay those of the reports written so far.
constexpr int kDualThroughoutRows = 100;
constexpr int kClpDualOnly = 8192;

// The constraint rows of a model held sparse, row by row and column by
// column, each list in ascending order: the certificate and CLP's matrix work
// on the model's nonzeros instead of its dense rows.
struct SparseRows {
  // Row i (1..m): entries row_start[i] .. row_start[i + 1] - 1 of row_column
  // (variables 1..n) and row_value.
  std::vector<int> row_start, row_column;
  std::vector<double> row_value;
  // Column j (1..n), as CLP takes it: entries column_start[j - 1] ..
  // column_start[j] - 1 of column_row (rows from 0) and column_value.
  std::vector<CoinBigIndex> column_start;
  std::vector<int> column_row;
  std::vector<double> column_value;
};

// The entries a dense row is scanned by at a time for nonzeros.
constexpr int kZeroBlock = 8;

// The nonzeros of the model's constraint rows, read in one pass over its
// dense rows; the columns are made from the rows.
SparseRows sparse_rows(const LpModel& model) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  SparseRows sparse;
  sparse.row_start.assign(m + 2, 0);
  std::vector<CoinBigIndex> count(n + 1, 0);
  for (int i = 1; i <= m; ++i) {
    const double* a = model.matrix[i];
    sparse.row_start[i] = static_cast<int>(sparse.row_column.size());
    for (int j = 1; j <= n; ++j) {
      if (j + kZeroBlock <= n + 1 && all_zero(a + j, kZeroBlock)) {
        j += kZeroBlock - 1;
        continue;
      }
      if (a[j] == 0.0) continue;
      sparse.row_column.push_back(j);
      sparse.row_value.push_back(a[j]);
      ++count[j];
    }
  }
  const int entries = static_cast<int>(sparse.row_column.size());
  sparse.row_start[m + 1] = entries;
  sparse.column_start.assign(n + 1, 0);
  for (int j = 1; j <= n; ++j) sparse.column_start[j] = sparse.column_start[j - 1] + count[j];
  std::vector<CoinBigIndex> next(sparse.column_start.begin(), sparse.column_start.end() - 1);
  sparse.column_row.resize(entries);
  sparse.column_value.resize(entries);
  for (int i = 1; i <= m; ++i) {
    for (int e = sparse.row_start[i]; e < sparse.row_start[i + 1]; ++e) {
      const CoinBigIndex at = next[sparse.row_column[e] - 1]++;
      sparse.column_row[at] = i - 1;
      sparse.column_value[at] = sparse.row_value[e];
    }
  }
  return sparse;
}

// The model's constraint rows (`sparse`) and objective row 1 as CLP takes them.
void load_into(const LpModel& model, const SparseRows& sparse, const std::vector<char>& is_free,
               ClpSimplex& clp) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  // Always a minimisation (a maximised objective negated): CLP 1.17's primal
  // method calls some unbounded maximisations infeasible.
  const double sign = model.objective_kind[1] == ObjectiveSense::kMaximise ? -1.0 : 1.0;
  std::vector<double> column_lower(n), column_upper(n, COIN_DBL_MAX), cost(n);
  for (int j = 1; j <= n; ++j) {
    column_lower[j - 1] = is_free[j] ? -COIN_DBL_MAX : 0.0;
    cost[j - 1] = sign * model.matrix[m + 1][j];
  }
  std::vector<double> row_lower(m), row_upper(m);
  for (int i = 1; i <= m; ++i) {
    const double b = model.matrix[i][0];
    row_lower[i - 1] = model.relation[i] == '<' ? -COIN_DBL_MAX : b;
    row_upper[i - 1] = model.relation[i] == '>' ? COIN_DBL_MAX : b;
  }
  clp.loadProblem(n, m, sparse.column_start.data(), sparse.column_row.data(),
                  sparse.column_value.data(), column_lower.data(), column_upper.data(), cost.data(),
                  row_lower.data(), row_upper.data());
  clp.setOptimizationDirection(1.0);
}

// The square system of CLP's basis over the model's own rows: the rows not
// basic in CLP (active at their right-hand side) by the basic variables.
class ActiveBasis : public WorkingColumnsView {
 public:
  ActiveBasis(const LpModel& model, const std::vector<int>& rows, const std::vector<int>& columns)
      : model_(model), rows_(rows), columns_(columns) {}
  double entry(int i, int j) const override { return model_.matrix[rows_[i]][columns_[j]]; }

 private:
  const LpModel& model_;
  const std::vector<int>& rows_;     // 1..k: model rows
  const std::vector<int>& columns_;  // 1..k: model variables
};

// From this many constraint rows the certificate factorises its basis
// sparse (SparseBasis); smaller models keep the dense LU, which costs little
// there.
constexpr int kSparseBasisRows = 100;
// The most entries the sparse factors of a basis may be given room for.
constexpr long long kLargestFactorRoom = 1LL << 28;

// The square system of ActiveBasis factorised sparse by CoinUtils' LU
// (CoinFactorization): the dense LU of a basis of several hundred rows costs
// more than CLP's whole solve of a sparse model (two thirds of the run on
// netlib's gfrd-pnc). Vectors count from 1, as BasisFactor's.
class SparseBasis {
 public:
  // Factorises the active rows by the basic `columns` (1..k); `row_position[r]`
  // is the place (1..k) of model row r among the active rows, 0 when basic.
  // False when the factorisation finds the system singular.
  bool factorise(const SparseRows& sparse, const std::vector<int>& row_position,
                 const std::vector<int>& columns) {
    k_ = static_cast<int>(columns.size()) - 1;
    if (k_ == 0) return true;  // no basic variable: nothing to solve
    std::vector<int> entry_row, entry_column;
    std::vector<double> entry_value;
    for (int p = 1; p <= k_; ++p) {
      const int j = columns[p];
      for (CoinBigIndex e = sparse.column_start[j - 1]; e < sparse.column_start[j]; ++e) {
        const int i = row_position[sparse.column_row[e] + 1];
        if (i == 0) continue;
        entry_row.push_back(i - 1);
        entry_column.push_back(p - 1);
        entry_value.push_back(sparse.column_value[e]);
      }
    }
    const int count = static_cast<int>(entry_value.size());
    pivot_row_.assign(k_, 0);
    factor_.messageLevel(0);
    // Room for the factors' entries: four times the basis's to begin with,
    // four times more while the fill-in does not fit (status -99), up to the
    // whole square.
    const long long whole = std::min(static_cast<long long>(k_) * k_ + k_, kLargestFactorRoom);
    int status = -99;
    for (long long room = 4LL * count + k_; status == -99; room *= 4) {
      const int size = static_cast<int>(std::min(room, whole));
      status = factor_.factorize(k_, k_, count, size, size, entry_row.data(), entry_column.data(),
                                 entry_value.data(), pivot_row_.data());
      if (size == whole) break;
    }
    if (status != 0) return false;
    work_.reserve(k_);
    region_.reserve(k_);
    return true;
  }
  // B x = right-hand sides, in place: `values` 1..k.
  void solve(std::vector<double>& values) {
    if (k_ == 0) return;
    for (int i = 1; i <= k_; ++i) {
      if (values[i] != 0.0) region_.insert(i - 1, values[i]);
    }
    factor_.updateColumn(&work_, &region_);
    const double* solved = region_.denseVector();
    for (int p = 1; p <= k_; ++p) values[p] = solved[pivot_row_[p - 1]];
    region_.clear();
  }
  // B^T y = c: `values` 1..k in place.
  void solve_transposed(std::vector<double>& values) {
    if (k_ == 0) return;
    for (int p = 1; p <= k_; ++p) {
      if (values[p] != 0.0) region_.insert(pivot_row_[p - 1], values[p]);
    }
    factor_.updateColumnTranspose(&work_, &region_);
    const double* solved = region_.denseVector();
    for (int i = 1; i <= k_; ++i) values[i] = solved[i - 1];
    region_.clear();
  }

 private:
  int k_ = 0;
  CoinFactorization factor_;
  std::vector<int> pivot_row_;  // by column from 0: where its value comes out
  CoinIndexedVector work_, region_;
};

// r = b - B x over the system of the active rows (`rows`, 1..k) by the basic
// variables (`column_position[j]`: the place 1..k of variable j among them,
// 0 when nonbasic), each sum in long double over the row's nonzeros.
void residual(const SparseRows& sparse, const std::vector<int>& rows,
              const std::vector<int>& column_position, const std::vector<double>& b,
              const std::vector<double>& x, std::vector<double>& r) {
  const int k = static_cast<int>(rows.size()) - 1;
  for (int i = 1; i <= k; ++i) {
    long double sum = b[i];
    for (int e = sparse.row_start[rows[i]]; e < sparse.row_start[rows[i] + 1]; ++e) {
      const int p = column_position[sparse.row_column[e]];
      if (p != 0) sum -= static_cast<long double>(sparse.row_value[e]) * x[p];
    }
    r[i] = static_cast<double>(sum);
  }
}

// r = c - B^T y over the same system: each sum over a basic column's
// nonzeros in the active rows (`row_position[r]`: the place 1..k of model row
// r among them, 0 when basic).
void residual_transposed(const SparseRows& sparse, const std::vector<int>& columns,
                         const std::vector<int>& row_position, const std::vector<double>& c,
                         const std::vector<double>& y, std::vector<double>& r) {
  const int k = static_cast<int>(columns.size()) - 1;
  for (int p = 1; p <= k; ++p) {
    long double sum = c[p];
    const int j = columns[p];
    for (CoinBigIndex e = sparse.column_start[j - 1]; e < sparse.column_start[j]; ++e) {
      const int i = row_position[sparse.column_row[e] + 1];
      if (i != 0) sum -= static_cast<long double>(sparse.column_value[e]) * y[i];
    }
    r[p] = static_cast<double>(sum);
  }
}

// Why the optimum in `solution` fails a check, or nullptr when it holds.
// Every sum runs over the nonzeros of `sparse`, in the order of the dense
// rows and columns.
const char* recompute_and_check(const LpModel& model, const SparseRows& sparse,
                                const std::vector<char>& is_free, const ClpSimplex& clp,
                                bool sparse_basis, FastSolution& solution) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  const double s = model.objective_kind[1] == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  const double* clp_x = clp.getColSolution();

  std::vector<int> active(1, 0);            // model rows not basic in CLP
  std::vector<int> row_position(m + 1, 0);  // by model row: its place in `active`, or 0
  for (int i = 1; i <= m; ++i) {
    if (clp.getRowStatus(i - 1) == ClpSimplex::basic) continue;
    active.push_back(i);
    row_position[i] = static_cast<int>(active.size()) - 1;
  }
  std::vector<int> basic_columns(1, 0);
  std::vector<int> column_position(n + 1, 0);  // by variable: its place in `basic_columns`, or 0
  solution.x.assign(n + 1, 0.0);
  solution.basic.assign(n + 1, 0);
  for (int j = 1; j <= n; ++j) {
    if (clp.getColumnStatus(j - 1) == ClpSimplex::basic) {
      basic_columns.push_back(j);
      column_position[j] = static_cast<int>(basic_columns.size()) - 1;
      solution.basic[j] = 1;
    } else if (clp.getColumnStatus(j - 1) != ClpSimplex::atLowerBound) {
      solution.x[j] = clp_x[j - 1];  // a free or superbasic variable left where CLP put it
    }
  }
  const int k = static_cast<int>(active.size()) - 1;
  if (static_cast<int>(basic_columns.size()) - 1 != k) {
    return certificate_failure(Certificate::kSingular);
  }

  // B x_B = b - N x_N over the active rows, refined twice.
  WorkingLp shape;
  shape.m = k;
  shape.basis.resize(k + 1);
  for (int p = 0; p <= k; ++p) shape.basis[p] = p;
  const ActiveBasis view(model, active, basic_columns);
  BasisFactor dense_factor;
  SparseBasis sparse_factor;
  if (sparse_basis ? !sparse_factor.factorise(sparse, row_position, basic_columns)
                   : !dense_factor.factorise(shape, view)) {
    return certificate_failure(Certificate::kSingular);
  }
  auto solve = [&](std::vector<double>& values) {
    sparse_basis ? sparse_factor.solve(values) : dense_factor.solve(values);
  };
  auto solve_transposed = [&](std::vector<double>& values) {
    sparse_basis ? sparse_factor.solve_transposed(values) : dense_factor.solve_transposed(values);
  };
  // An active row is at its right-hand side, a superbasic one where CLP left it.
  const double* row_activity = clp.getRowActivity();
  std::vector<double> b(k + 1, 0.0);
  for (int i = 1; i <= k; ++i) {
    const int row = active[i];
    const ClpSimplex::Status status = clp.getRowStatus(row - 1);
    const bool at_bound = status == ClpSimplex::atLowerBound ||
                          status == ClpSimplex::atUpperBound || status == ClpSimplex::isFixed;
    long double sum = at_bound ? model.matrix[row][0] : row_activity[row - 1];
    for (int e = sparse.row_start[row]; e < sparse.row_start[row + 1]; ++e) {
      const int j = sparse.row_column[e];
      if (!solution.basic[j]) sum -= static_cast<long double>(sparse.row_value[e]) * solution.x[j];
    }
    b[i] = static_cast<double>(sum);
  }
  std::vector<double> x_basic = b;
  solve(x_basic);
  std::vector<double> r(k + 1, 0.0);
  for (int pass = 0; pass < 2; ++pass) {
    residual(sparse, active, column_position, b, x_basic, r);
    solve(r);
    for (int p = 1; p <= k; ++p) x_basic[p] += r[p];
  }
  for (int p = 1; p <= k; ++p) solution.x[basic_columns[p]] = x_basic[p];

  // B^T y = c_B (maximisation form), refined once; the basic rows' prices are 0.
  std::vector<double> c_basic(k + 1, 0.0);
  for (int p = 1; p <= k; ++p) c_basic[p] = s * model.matrix[m + 1][basic_columns[p]];
  std::vector<double> y_active = c_basic;
  solve_transposed(y_active);
  residual_transposed(sparse, basic_columns, row_position, c_basic, y_active, r);
  solve_transposed(r);
  for (int i = 1; i <= k; ++i) y_active[i] += r[i];
  std::vector<double> y(m + 1, 0.0);
  for (int i = 1; i <= k; ++i) y[active[i]] = y_active[i];

  // The rows and sign conditions.
  double largest_rhs = 1.0;
  for (int i = 1; i <= m; ++i) largest_rhs = std::max(largest_rhs, std::fabs(model.matrix[i][0]));
  solution.rows.assign(m + 1, FastRow());
  const char* failure = nullptr;
  double dual_objective = 0.0;
  double dual_size = 0.0;
  for (int i = 1; i <= m; ++i) {
    const double rhs = model.matrix[i][0];
    long double sum = 0.0L;
    double size = std::fabs(rhs);
    double largest_entry = 0.0;
    for (int e = sparse.row_start[i]; e < sparse.row_start[i + 1]; ++e) {
      const double a = sparse.row_value[e];
      const double x = solution.x[sparse.row_column[e]];
      const double term = a * x;
      sum += term;
      size += std::fabs(term);
      if (x != 0.0) largest_entry = std::max(largest_entry, std::fabs(a));
    }
    const double activity = static_cast<double>(sum);
    const double tolerance = kResidualTolerance * std::max({1.0, size, largest_entry});
    const double excess = activity - rhs;
    const char relation = model.relation[i];
    if ((relation == '<' && excess > tolerance) || (relation == '>' && excess < -tolerance) ||
        (relation == '=' && std::fabs(excess) > tolerance)) {
      failure = certificate_failure(Certificate::kRowsViolated);
    }
    // A row's price has the sign an optimum gives it (maximisation form):
    // >= 0 on a "<" row, <= 0 on a ">" row.
    const double price_tolerance = kOptimalityTolerance * std::max(1.0, std::fabs(y[i]));
    if ((relation == '<' && y[i] < -price_tolerance) ||
        (relation == '>' && y[i] > price_tolerance)) {
      if (failure == nullptr) failure = certificate_failure(Certificate::kImproving);
    }
    solution.rows[i] = FastRow{activity, rhs - activity, rhs, y[i]};
    dual_objective += y[i] * rhs;
    dual_size += std::fabs(y[i] * rhs);
  }
  solution.reduced_cost.assign(n + 1, 0.0);
  double objective = 0.0;
  double objective_size = 0.0;
  for (int j = 1; j <= n; ++j) {
    const double c = s * model.matrix[m + 1][j];
    objective += c * solution.x[j];
    objective_size += std::fabs(c * solution.x[j]);
    if (!is_free[j] && solution.x[j] < -kFeasibilityTolerance * largest_rhs) {
      if (failure == nullptr) failure = certificate_failure(Certificate::kNegativeValue);
    }
    if (solution.basic[j]) continue;
    double priced = -c;
    double size = std::fabs(c);
    for (CoinBigIndex e = sparse.column_start[j - 1]; e < sparse.column_start[j]; ++e) {
      const double term = y[sparse.column_row[e] + 1] * sparse.column_value[e];
      priced += term;
      size += std::fabs(term);
    }
    solution.reduced_cost[j] = priced;
    // Nonbasic terms of a free variable away from 0 enter the dual objective.
    dual_objective -= priced * solution.x[j];
    const double tolerance = kOptimalityTolerance * std::max(1.0, size);
    if (priced < -tolerance || (is_free[j] && std::fabs(priced) > tolerance)) {
      if (failure == nullptr) failure = certificate_failure(Certificate::kImproving);
    }
  }
  const double gap_tolerance = kOptimalityTolerance * std::max({1.0, dual_size, objective_size});
  if (std::fabs(dual_objective - objective) > gap_tolerance && failure == nullptr) {
    failure = certificate_failure(Certificate::kImproving);
  }
  solution.objective = s * objective;
  return failure;
}

// CLP's end in the design's terms.
SolveOutcome outcome_of(const ClpSimplex& clp) {
  switch (clp.status()) {
    case 0:
      return SolveOutcome::kOptimal;
    case 1:
      return SolveOutcome::kInfeasible;
    case 2:
      return SolveOutcome::kUnbounded;
    default:
      return SolveOutcome::kStopped;
  }
}

// True when a variable or row is nonbasic away from its bounds.
bool has_superbasic(const ClpSimplex& clp) {
  for (int j = 0; j < clp.numberColumns(); ++j) {
    if (clp.getColumnStatus(j) == ClpSimplex::superBasic) return true;
  }
  for (int i = 0; i < clp.numberRows(); ++i) {
    if (clp.getRowStatus(i) == ClpSimplex::superBasic) return true;
  }
  return false;
}

}  // namespace

FastSolution solve_with_clp(const LpModel& model, bool keep_log) {
  FastSolution solution;
  std::vector<char> is_free(model.var_count + 1, 0);
  for (int f = 1; f <= model.unrestricted_count; ++f) is_free[model.unrestricted[f]] = 1;

  const SparseRows sparse = sparse_rows(model);
  LogKeeper log(solution.log);
  ClpSimplex clp;
  clp.passInMessageHandler(&log);
  clp.setLogLevel(keep_log ? 1 : 0);
  load_into(model, sparse, is_free, clp);
  // The certificate asks for 1e-9 relative; CLP's own tolerances (1e-7) would
  // leave optima that fail it.
  clp.setPrimalTolerance(kFeasibilityTolerance);
  clp.setDualTolerance(kOptimalityTolerance);
  if (model.constraint_count >= kDualThroughoutRows) {
    clp.setMoreSpecialOptions(clp.moreSpecialOptions() | kClpDualOnly);
  }
  ClpSolve options;
  options.setSolveType(ClpSolve::useDual);
  options.setPresolveType(ClpSolve::presolveOn);
  clp.initialSolve(options);
  solution.iterations = clp.numberIterations();
  solution.outcome = outcome_of(clp);
  // Presolve, and CLP's methods on a model that is unbounded before it is
  // feasible, may take one verdict for the other: the model is solved again
  // without presolve, first for feasibility alone (every cost 0), then, from
  // the feasible basis found, for its objective.
  if (solution.outcome == SolveOutcome::kInfeasible ||
      solution.outcome == SolveOutcome::kUnbounded) {
    load_into(model, sparse, is_free, clp);
    const std::vector<double> cost(clp.getObjCoefficients(),
                                   clp.getObjCoefficients() + clp.numberColumns());
    for (int j = 0; j < clp.numberColumns(); ++j) clp.setObjectiveCoefficient(j, 0.0);
    clp.dual();
    solution.iterations += clp.numberIterations();
    if (outcome_of(clp) != SolveOutcome::kOptimal) {
      solution.outcome = outcome_of(clp) == SolveOutcome::kInfeasible ? SolveOutcome::kInfeasible
                                                                      : SolveOutcome::kStopped;
      return solution;
    }
    for (int j = 0; j < clp.numberColumns(); ++j) clp.setObjectiveCoefficient(j, cost[j]);
    clp.primal();
    solution.iterations += clp.numberIterations();
    solution.outcome = outcome_of(clp);
  }
  if (solution.outcome != SolveOutcome::kOptimal) return solution;
  // Presolve can leave variables or rows between their bounds outside the
  // basis: the primal method takes the optimum to a vertex.
  if (has_superbasic(clp)) {
    clp.primal(1);
    solution.iterations += clp.numberIterations();
    solution.outcome = outcome_of(clp);
    if (solution.outcome != SolveOutcome::kOptimal) return solution;
  }
  // From kSparseBasisRows rows the basis is factorised sparse; the dense
  // factorisation (LAPACK, equilibrated) is the last resort, when the
  // certificate still fails after CLP's second solve.
  const bool sparse_basis = model.constraint_count >= kSparseBasisRows;
  auto certify = [&](bool last) {
    const char* failed = recompute_and_check(model, sparse, is_free, clp, sparse_basis, solution);
    if (failed != nullptr && sparse_basis && last) {
      failed = recompute_and_check(model, sparse, is_free, clp, false, solution);
    }
    return failed;
  };
  const char* failure = certify(false);
  if (failure != nullptr) {
    // Once more from CLP's basis by the primal method, without presolve and
    // with tolerances ten times tighter than the certificate's.
    clp.setPrimalTolerance(0.1 * kFeasibilityTolerance);
    clp.setDualTolerance(0.1 * kOptimalityTolerance);
    clp.primal(1);
    solution.iterations += clp.numberIterations();
    if (outcome_of(clp) == SolveOutcome::kOptimal) failure = certify(true);
  }
  if (failure != nullptr) {
    solution.outcome = SolveOutcome::kUncertified;
    solution.uncertified = failure;
  }
  return solution;
}

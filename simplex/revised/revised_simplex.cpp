// The passes of the revised simplex method: pricing, entering column, ratio test, pivot.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "basis_factor.h"
#include "revised.h"
#include "simplex_constants.h"
#include "simplex_rules.h"
#include "solve_sequence.h"
#include "work_sharing.h"

void compute_multipliers(const RevisedProblem& problem, const double* cost, double* pi) {
  const Table& inverse = problem.basis_inverse;
  for (int i = 1; i <= problem.m; ++i) {
    double sum = 0.0;
    double magnitude = 0.0;
    for (int k = 1; k <= problem.m; ++k) {
      const double term = cost[problem.basis[k]] * inverse[k][i];
      sum += term;
      magnitude += std::fabs(term);
    }
    pi[i] = cancel_sum(sum, magnitude);
  }
}

namespace {

// The pricing of one pass, for the work functions below.
struct PassPrices {
  RevisedProblem* problem;
  const double* cost;
  const double* pi;
  int dense_end;    // without `packed`: columns 1..dense_end read their sums by column
  bool packed;      // the sums are those of the packed slots (see ColumnIndex)
  double* reduced;  // by nonbasic position
  // The rows i with pi(i) != 0 in row order: where each row's entries of the
  // summed columns (or slots) start, and its pi(i).
  const double* const* rows;
  const double* row_pi;
  int row_count;
};

// The sums pi(i) x a(i, t) and |pi(i) x a(i, t)| of columns (or packed
// slots) t = first..last over the rows of the pass, into row_scratch[t]
// and magnitude_scratch[t]. Four rows at a time, each t's four terms added
// one after another, so that every sum is that of a loop over one row after
// another, in row order. The t are independent, so any split between
// threads gives the same bits.
ORDAMEX_VECTOR_CLONES void sum_row_range(const void* job, int first, int last) {
  const PassPrices& pass = *static_cast<const PassPrices*>(job);
  RevisedProblem& problem = *pass.problem;
  double* sums = problem.row_scratch.data();
  double* magnitudes = problem.magnitude_scratch.data();
  std::fill(sums + first, sums + last + 1, 0.0);
  std::fill(magnitudes + first, magnitudes + last + 1, 0.0);
  const double* const* rows = pass.rows;
  const double* pi = pass.row_pi;
  int r = 0;
  for (; r + 3 < pass.row_count; r += 4) {
    const double* row0 = rows[r];
    const double* row1 = rows[r + 1];
    const double* row2 = rows[r + 2];
    const double* row3 = rows[r + 3];
    const double p0 = pi[r];
    const double p1 = pi[r + 1];
    const double p2 = pi[r + 2];
    const double p3 = pi[r + 3];
    for (int t = first; t <= last; ++t) {
      const double term0 = p0 * row0[t];
      const double term1 = p1 * row1[t];
      const double term2 = p2 * row2[t];
      const double term3 = p3 * row3[t];
      sums[t] = sums[t] + term0 + term1 + term2 + term3;
      magnitudes[t] =
          magnitudes[t] + std::fabs(term0) + std::fabs(term1) + std::fabs(term2) + std::fabs(term3);
    }
  }
  for (; r < pass.row_count; ++r) {
    const double* row = rows[r];
    const double p = pi[r];
    for (int t = first; t <= last; ++t) {
      const double term = p * row[t];
      sums[t] += term;
      magnitudes[t] += std::fabs(term);
    }
  }
}

// The reduced costs of nonbasic positions first..last: a column with sums
// (packed, or up to dense_end) from them, any other over its entries in the
// column index (the same terms in the same order). Positions are independent.
void price_position_range(const void* job, int first, int last) {
  const PassPrices& pass = *static_cast<const PassPrices*>(job);
  RevisedProblem& problem = *pass.problem;
  const RevisedProblem::ColumnIndex& index = problem.column_index;
  const double* sums = problem.row_scratch.data();
  const double* magnitudes = problem.magnitude_scratch.data();
  const int* rows = index.row.data();
  const double* values = index.value.data();
  const int* slots = index.packed_slot.data();
  const double* pi = pass.pi;
  const double* cost = pass.cost;
  for (int k = first; k <= last; ++k) {
    const int column = problem.nonbasic[k];
    const int slot = pass.packed ? slots[column] : (column <= pass.dense_end ? column : 0);
    double sum;
    double magnitude;
    if (slot != 0) {
      sum = sums[slot];
      magnitude = magnitudes[slot];
    } else {
      sum = 0.0;
      magnitude = 0.0;
      for (int e = index.start[column]; e < index.start[column + 1]; ++e) {
        const double term = pi[rows[e]] * values[e];
        sum += term;
        magnitude += std::fabs(term);
      }
    }
    pass.reduced[k] = cancel_sum(sum - cost[column], magnitude + std::fabs(cost[column]));
  }
}

// Gives up packed slot t: the last slot's column moves into it.
void drop_packed_slot(RevisedProblem::ColumnIndex& index, int m, int t) {
  const size_t stride = index.packed_stride;
  const int last = index.packed_count--;
  index.packed_slot[index.packed_column[t]] = 0;
  if (t == last) return;
  double* packed = index.packed.data();
  for (int i = 0; i < m; ++i) packed[i * stride + t] = packed[i * stride + last];
  index.packed_column[t] = index.packed_column[last];
  index.packed_slot[index.packed_column[t]] = t;
}

// Brings the packed columns of the index up to date with the nonbasic list,
// looking only at the positions whose column differs from the list of the
// previous update: a column that left the list gives up its slot, a column
// new to it, when not listed, is copied into a new slot at the end. Which
// slot a column has does not change its sums.
void pack_nonbasic_columns(RevisedProblem& problem) {
  RevisedProblem::ColumnIndex& index = problem.column_index;
  const int m = problem.m;
  const int* now = problem.nonbasic.data();
  const int positions = problem.nonbasic_count;
  int* before = index.packed_nonbasic.data();
  const int before_count = index.packed_nonbasic_count;
  if (positions == before_count && std::equal(now + 1, now + positions + 1, before + 1)) return;
  // A column is at most once in a list, so one that left is among the old
  // columns of the changed positions, and is still in the list only if it
  // is among their new columns.
  std::vector<int>& changed = index.changed_positions;
  changed.clear();
  const int common = std::min(positions, before_count);
  for (int k = 1; k <= common; ++k) {
    if (now[k] != before[k]) changed.push_back(k);
  }
  for (int k = common + 1; k <= std::max(positions, before_count); ++k) changed.push_back(k);
  char* in_list = index.nonbasic_now.data();
  for (int k : changed) {
    if (k <= positions) in_list[now[k]] = 1;
  }
  for (int k : changed) {
    if (k > before_count) continue;
    const int t = index.packed_slot[before[k]];
    if (!in_list[before[k]] && t != 0) drop_packed_slot(index, m, t);
  }
  const size_t stride = index.packed_stride;
  for (int k : changed) {
    before[k] = k <= positions ? now[k] : 0;
    if (k > positions) continue;
    const int j = now[k];
    in_list[j] = 0;
    if (index.indexed[j] || index.packed_slot[j] != 0) continue;
    const int t = ++index.packed_count;
    index.packed_slot[j] = t;
    index.packed_column[t] = j;
    double* packed = index.packed.data();
    for (int i = 0; i < m; ++i) packed[i * stride + t] = problem.matrix[i + 1][j];
  }
  index.packed_nonbasic_count = positions;
}

// The reduced costs of every nonbasic position: with `packed`, the packed
// columns summed row by row and the others by their entries; else columns
// 1..dense_end summed row by row, the others (when the index is usable) by
// their entries. Rows with pi(i) = 0 are left out of the sums by rows.
// Shared between threads when `sharing` is given and makes them.
void price_pass(RevisedProblem& problem, const double* cost, const double* pi, int dense_end,
                bool packed, WorkSharing* sharing, double* reduced) {
  const RevisedProblem::ColumnIndex& index = problem.column_index;
  const int sums_end = packed ? index.packed_count : dense_end;
  std::vector<double>& sums = problem.row_scratch;
  std::vector<double>& magnitudes = problem.magnitude_scratch;
  if (static_cast<int>(sums.size()) < sums_end + 1) sums.resize(sums_end + 1);
  if (static_cast<int>(magnitudes.size()) < sums_end + 1) magnitudes.resize(sums_end + 1);
  std::vector<const double*>& rows = problem.priced_rows;
  std::vector<double>& row_pi = problem.priced_row_pi;
  if (static_cast<int>(rows.size()) < problem.m) rows.resize(problem.m);
  if (static_cast<int>(row_pi.size()) < problem.m) row_pi.resize(problem.m);
  int row_count = 0;
  if (sums_end >= 1) {
    for (int i = 1; i <= problem.m; ++i) {
      if (pi[i] == 0.0) continue;
      rows[row_count] = packed
                            ? index.packed.data() + static_cast<size_t>(i - 1) * index.packed_stride
                            : problem.matrix[i];
      row_pi[row_count++] = pi[i];
    }
  }
  const PassPrices pass{&problem,    cost,          pi,       dense_end, packed, reduced,
                        rows.data(), row_pi.data(), row_count};
  auto run = [&](WorkThreads::SliceWork work, int last) {
    if (last < 1) return;
    if (sharing != nullptr) {
      sharing->run(work, &pass, 1, last);
    } else {
      work(&pass, 1, last);
    }
  };
  run(sum_row_range, sums_end);
  run(price_position_range, problem.nonbasic_count);
}

}  // namespace

void compute_reduced_costs(RevisedProblem& problem, const double* cost, const double* pi) {
  price_pass(problem, cost, pi, problem.column_count, false, nullptr, problem.reduced_cost.data());
}

// Two doubles side by side: each lane one row's sum, added in that row's
// order, so a vector of them gives the bits of two scalar loops. (Two, not
// four: the build for any processor has 16-byte vectors only.)
typedef double LanePair __attribute__((vector_size(16)));
typedef long long LanePairBits __attribute__((vector_size(16)));

// Eight rows at a time, rows i + 2h and i + 2h + 1 in the lanes of vector h,
// each row's terms in the order k = 1..m, so that every y(i) is the sum of
// the one-row loop to the last bit; the eight sums are independent, which
// keeps the processor's adders busy. The rows left over one at a time.
ORDAMEX_VECTOR_CLONES
void compute_entering_column(const RevisedProblem& problem, int column, std::vector<double>& y) {
  const Table& inverse = problem.basis_inverse;
  const int m = problem.m;
  std::vector<double>& column_entries = problem.column_scratch;
  if (static_cast<int>(column_entries.size()) < m + 1) column_entries.resize(m + 1);
  double* a = column_entries.data();
  for (int k = 1; k <= m; ++k) a[k] = problem.matrix[k][column];
  // |x| of a lane is x with its sign bit cleared, as std::fabs gives it.
  const LanePairBits sign = {LLONG_MIN, LLONG_MIN};
  int i = 1;
  for (; i + 7 <= m; i += 8) {
    const double* row[8];
    for (int t = 0; t < 8; ++t) row[t] = inverse[i + t];
    LanePair sum[4] = {};
    LanePair magnitude[4] = {};
    for (int k = 1; k <= m; ++k) {
      for (int h = 0; h < 4; ++h) {
        const LanePair entries = {row[2 * h][k], row[2 * h + 1][k]};
        const LanePair term = entries * a[k];
        sum[h] += term;
        magnitude[h] += reinterpret_cast<LanePair>(reinterpret_cast<LanePairBits>(term) & ~sign);
      }
    }
    for (int t = 0; t < 8; ++t) y[i + t] = cancel_sum(sum[t / 2][t % 2], magnitude[t / 2][t % 2]);
  }
  for (; i <= m; ++i) {
    const double* row = inverse[i];
    double sum = 0.0;
    double magnitude = 0.0;
    for (int k = 1; k <= m; ++k) {
      const double term = row[k] * a[k];
      sum += term;
      magnitude += std::fabs(term);
    }
    y[i] = cancel_sum(sum, magnitude);
  }
}

ORDAMEX_VECTOR_CLONES
void pivot_basis_inverse(RevisedProblem& problem, int r, int s, double ds, std::vector<double>& y) {
  const int m = problem.m;
  const int entering = problem.nonbasic[s];
  problem.nonbasic[s] = problem.basis[r];
  problem.basis[r] = entering;

  y[0] = ds;
  Table& inverse = problem.basis_inverse;
  double* pivot_row = inverse[r];
  const double pivot = y[r];
  for (int j = 0; j <= m; ++j) pivot_row[j] = pivot_row[j] / pivot;
  for (int i = 0; i <= m; ++i) {
    if (i == r) continue;
    double* row = inverse[i];
    const double f = y[i];
    if (f == 0.0) continue;
    for (int j = 0; j <= m; ++j) row[j] = cancel_difference(row[j], row[j] - f * pivot_row[j]);
  }
}

void price_basis(RevisedProblem& problem) {
  const double* cost = problem.matrix[0];
  Table& inverse = problem.basis_inverse;
  double z = 0.0;
  for (int i = 1; i <= problem.m; ++i) z += cost[problem.basis[i]] * inverse[i][0];
  inverse[0][0] = z;
  compute_multipliers(problem, cost, inverse[0]);
}

namespace {

// True when |value| is finite: neither infinite nor NaN.
inline bool finite(double value) { return std::fabs(value) <= DBL_MAX; }

// Below this bound on the size of every entry of rows and columns 1..m of the
// basis inverse, all of them are finite, so a product with 0 is 0.
constexpr double kFiniteInverseBound = 1e300;

// The largest |entry| of rows and columns 1..m of the basis inverse; NaN or
// infinite when an entry is.
double largest_inverse_entry(const RevisedProblem& problem) {
  double largest = 0.0;
  for (int i = 1; i <= problem.m; ++i) {
    const double* row = problem.basis_inverse[i];
    for (int j = 1; j <= problem.m; ++j) {
      const double size = std::fabs(row[j]);
      if (!(size <= largest)) largest = size;  // NaN is kept
    }
  }
  return largest;
}

// A bound on the entries of rows and columns 1..m of the basis inverse after
// the pivot on y(r), from `bound` before it: the pivot row becomes row r / y(r),
// every other row i changes by at most |y(i)| times it.
double bound_after_pivot(const RevisedProblem& problem, int r, const std::vector<double>& y,
                         double bound) {
  const double* pivot_row = problem.basis_inverse[r];
  const double pivot = std::fabs(y[r]);
  double pivot_row_size = 0.0;
  double factor = 0.0;
  for (int i = 1; i <= problem.m; ++i) {
    const double entry = std::fabs(pivot_row[i]) / pivot;
    if (!(entry <= pivot_row_size)) pivot_row_size = entry;
    const double size = std::fabs(y[i]);
    if (i != r && !(size <= factor)) factor = size;
  }
  const double others = bound + factor * pivot_row_size;
  return !(others <= pivot_row_size) ? others : pivot_row_size;  // NaN is kept
}

// Lists the nonzero entries of constraint rows 1..m by column (see
// RevisedProblem::ColumnIndex). Not usable when an entry is infinite or NaN:
// its product with 0 would not be 0.
void index_columns(RevisedProblem& problem) {
  RevisedProblem::ColumnIndex& index = problem.column_index;
  const int m = problem.m;
  const int N = problem.column_count;
  std::vector<int>& start = index.start;
  start.assign(N + 2, 0);
  index.indexed.assign(N + 1, 0);
  index.usable = false;
  // The entries of column j counted at start[j + 1].
  for (int i = 1; i <= m; ++i) {
    const double* row = problem.matrix[i];
    for (int j = 1; j <= N; ++j) {
      if (!finite(row[j])) return;
      start[j + 1] += row[j] != 0.0;
    }
  }
  int unlisted = 0;
  for (int j = 1; j <= N; ++j) {
    index.indexed[j] = 3 * start[j + 1] <= m;
    if (!index.indexed[j]) {
      ++unlisted;
      start[j + 1] = 0;
    }
    start[j + 1] += start[j];
  }
  index.row.resize(start[N + 1]);
  index.value.resize(start[N + 1]);
  // Row by row, so that each column's entries rise by row. start[j] runs on
  // as column j fills, up to the start of column j + 1, and is moved back after.
  for (int i = 1; i <= m; ++i) {
    const double* row = problem.matrix[i];
    for (int j = 1; j <= N; ++j) {
      if (row[j] == 0.0 || !index.indexed[j]) continue;
      const int e = start[j]++;
      index.row[e] = i;
      index.value[e] = row[j];
    }
  }
  for (int j = N; j >= 2; --j) start[j] = start[j - 1];
  start[1] = 0;
  // Room to pack every column the index leaves out; none packed yet.
  index.packed_stride = unlisted + 1;
  index.packed.resize(static_cast<size_t>(m) * index.packed_stride);
  index.packed_column.assign(index.packed_stride, 0);
  index.packed_slot.assign(N + 1, 0);
  index.nonbasic_now.assign(N + 1, 0);
  index.packed_nonbasic.assign(N + 1, 0);
  index.packed_nonbasic_count = 0;
  index.packed_count = 0;
  index.usable = true;
}

// compute_reduced_costs by the column index: the dense loops only over the
// nonbasic columns the index leaves out (packed side by side), every listed
// column by its entries. Equal to compute_reduced_costs to the last bit; the
// work shared between threads when `sharing` makes them.
void price_nonbasic_columns(RevisedProblem& problem, const double* cost, const double* pi,
                            WorkSharing& sharing, double* reduced) {
  const RevisedProblem::ColumnIndex& index = problem.column_index;
  bool pi_finite = true;
  for (int i = 1; i <= problem.m; ++i) pi_finite &= finite(pi[i]);
  // An infinite or NaN multiplier times 0 is NaN, which the index would leave out.
  if (!index.usable || !pi_finite) {
    price_pass(problem, cost, pi, problem.column_count, false, &sharing, reduced);
    return;
  }
  // With every column listed there is nothing to pack: all by their entries.
  const bool packed = index.packed_stride > 1;
  if (packed) pack_nonbasic_columns(problem);
  price_pass(problem, cost, pi, 0, packed, &sharing, reduced);
}

// compute_entering_column by the column index, when `inverse_bound` (see
// bound_after_pivot) shows every entry of the basis inverse finite: each y(i)
// over the entries of the column, four rows of the basis inverse at a time.
// Equal to compute_entering_column to the last bit.
void entering_column(const RevisedProblem& problem, int column, double inverse_bound,
                     std::vector<double>& y) {
  const RevisedProblem::ColumnIndex& index = problem.column_index;
  if (!index.usable || !index.indexed[column] || !(inverse_bound <= kFiniteInverseBound)) {
    compute_entering_column(problem, column, y);
    return;
  }
  const Table& inverse = problem.basis_inverse;
  const int m = problem.m;
  const int first = index.start[column];
  const int last = index.start[column + 1];
  const int* rows = index.row.data();
  const double* values = index.value.data();
  int i = 1;
  for (; i + 3 <= m; i += 4) {
    const double* row0 = inverse[i];
    const double* row1 = inverse[i + 1];
    const double* row2 = inverse[i + 2];
    const double* row3 = inverse[i + 3];
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    double magnitude[4] = {0.0, 0.0, 0.0, 0.0};
    for (int e = first; e < last; ++e) {
      const int k = rows[e];
      const double a = values[e];
      const double term[4] = {row0[k] * a, row1[k] * a, row2[k] * a, row3[k] * a};
      for (int t = 0; t < 4; ++t) {
        sum[t] += term[t];
        magnitude[t] += std::fabs(term[t]);
      }
    }
    for (int t = 0; t < 4; ++t) y[i + t] = cancel_sum(sum[t], magnitude[t]);
  }
  for (; i <= m; ++i) {
    const double* row = inverse[i];
    double sum = 0.0;
    double magnitude = 0.0;
    for (int e = first; e < last; ++e) {
      const double term = row[rows[e]] * values[e];
      sum += term;
      magnitude += std::fabs(term);
    }
    y[i] = cancel_sum(sum, magnitude);
  }
}

void save_state(RevisedProblem& problem) {
  RevisedProblem::Saved& saved = problem.saved;
  const int N = problem.column_count;
  const int m = problem.m;
  std::copy(problem.matrix[0], problem.matrix[0] + N + 1, saved.cost.begin());
  std::copy(problem.basis.begin(), problem.basis.begin() + m + 1, saved.basis.begin());
  std::copy(problem.nonbasic.begin(), problem.nonbasic.begin() + N + 1, saved.nonbasic.begin());
  std::copy(problem.reduced_cost.begin(), problem.reduced_cost.begin() + N + 1,
            saved.reduced_cost.begin());
  saved.nonbasic_count = problem.nonbasic_count;
  for (int i = 0; i <= m; ++i) {
    std::copy(problem.basis_inverse[i], problem.basis_inverse[i] + m + 1, saved.basis_inverse[i]);
  }
}

void restore_state(RevisedProblem& problem) {
  const RevisedProblem::Saved& saved = problem.saved;
  const int N = problem.column_count;
  const int m = problem.m;
  std::copy(saved.cost.begin(), saved.cost.begin() + N + 1, problem.matrix[0]);
  std::copy(saved.basis.begin(), saved.basis.begin() + m + 1, problem.basis.begin());
  std::copy(saved.nonbasic.begin(), saved.nonbasic.begin() + N + 1, problem.nonbasic.begin());
  std::copy(saved.reduced_cost.begin(), saved.reduced_cost.begin() + N + 1,
            problem.reduced_cost.begin());
  problem.nonbasic_count = saved.nonbasic_count;
  for (int i = 0; i <= m; ++i) {
    std::copy(saved.basis_inverse[i], saved.basis_inverse[i] + m + 1, problem.basis_inverse[i]);
  }
}

// A step of a solve for the observer, with the tables of the revised method.
SolveStep revised_step(const RevisedProblem& problem, StepKind kind, SolvePhase phase, int pass) {
  SolveStep step = make_step(kind, phase, pass, problem, problem.basis_inverse);
  step.matrix = &problem.matrix;
  step.reduced_costs = &problem.reduced_cost;
  step.pivot_column = &problem.entering_column;
  return step;
}

// The penalised solve of the revised method, for solve_with_penalty_check.
// The trial runs in place: the solve's state is saved first and put back
// when the trial is not adopted.
class RevisedSolve {
 public:
  // `events` hears of the change to a feasible basis.
  RevisedSolve(RevisedProblem& problem, const PassRules& rules, SolveObserver* events)
      : problem_(problem), rules_(rules), events_(events) {}

  PassEnd passes(bool hold_artificials, int& iteration_count) {
    rules_.hold_zero_artificials = hold_artificials;
    return run_revised_passes(problem_, rules_, iteration_count);
  }
  bool artificial_positive() const {
    return ::artificial_positive(problem_, problem_.basis_inverse);
  }

  // Phase 1 from the current basis, silently: maximise minus the sum of the
  // artificial columns (bounded, so it ends optimal unless stopped).
  PassEnd phase_one(int& passes) {
    if (!state_saved_) save_state(problem_);
    state_saved_ = false;
    double* cost = problem_.matrix[0];
    for (int j = 0; j <= problem_.column_count; ++j) {
      cost[j] = problem_.is_artificial[j] ? -1.0 : 0.0;
    }
    PassRules rules;
    rules.phase_one = true;
    const PassEnd end = run_revised_passes(problem_, rules, passes);
    if (end != PassEnd::kOptimal) {
      restore_state(problem_);
      // Phase 1 is bounded: an unbounded end is a numerical failure.
      return end == PassEnd::kStopped ? PassEnd::kStopped : PassEnd::kUncertified;
    }
    return PassEnd::kOptimal;
  }
  bool trial_artificial_positive() {
    if (!artificial_positive()) return false;
    trial_infeasible_ = infeasibility_certified();
    restore_state(problem_);
    return true;
  }
  bool trial_certified_infeasible() const { return trial_infeasible_; }
  bool certified_infeasible() {
    if (infeasibility_certified()) return true;
    refresh_basis_inverse(problem_, true);
    return false;
  }

  // The penalised cost row from the feasible basis, artificial columns held
  // at 0; afterwards the solve's saved state is back in place.
  PassEnd penalised_from_trial() {
    restore_cost();
    PassRules held;
    held.hold_zero_artificials = true;
    int trial = 0;
    const PassEnd end = run_revised_passes(problem_, held, trial);
    restore_state(problem_);
    state_saved_ = true;
    return end;
  }

  void adopt_trial() { restore_cost(); }

  // Phase 1 is done when it ends; any other optimum is certified for the
  // cost row less the penalty.
  bool certified() {
    if (rules_.phase_one) return true;
    std::vector<double> cost(problem_.matrix[0], problem_.matrix[0] + problem_.column_count + 1);
    for (int j = 1; j <= problem_.column_count; ++j) {
      if (problem_.is_artificial[j]) cost[j] = 0.0;
    }
    const Certificate certificate =
        certify_optimum(problem_, MatrixColumns(problem_), cost.data(), problem_.cost_tolerance,
                        &problem_.basis_inverse);
    if (certificate == Certificate::kCertified) return true;
    problem_.uncertified = certificate_failure(certificate);
    if (certificate != Certificate::kSingular) refresh_basis_inverse(problem_, true);
    return false;
  }

  void feasible_basis_adopted(int iteration_count) {
    if (events_ == nullptr) return;
    events_->on_step(
        revised_step(problem_, StepKind::kFeasibleBasis, rules_.phase, iteration_count));
  }

 private:
  void restore_cost() {
    const std::vector<double>& cost = problem_.saved.cost;
    std::copy(cost.begin(), cost.begin() + problem_.column_count + 1, problem_.matrix[0]);
  }

  // Phase 1's end with an artificial column positive, certified for the
  // current basis; the failure noted when it is not.
  bool infeasibility_certified() {
    const Certificate certificate = certify_infeasible(problem_, MatrixColumns(problem_));
    if (certificate == Certificate::kCertified) return true;
    problem_.uncertified = certificate_failure(certificate);
    return false;
  }

  RevisedProblem& problem_;
  PassRules rules_;
  SolveObserver* events_;
  bool state_saved_ = false;       // the saved state equals the current one
  bool trial_infeasible_ = false;  // the trial's phase 1 certified the model infeasible
};

// A solve from the current basis under `rules`, with the Big-M check when
// `check` is set; `events` hears of a change to a feasible basis and of the end.
SolveOutcome solve(RevisedProblem& problem, const PassRules& rules, bool check,
                   SolveObserver* events, int& iteration_count) {
  RevisedSolve method(problem, rules, events);
  const SolveOutcome outcome =
      solve_with_penalty_check(method, check, rules.hold_zero_artificials, iteration_count);
  if (events != nullptr) {
    SolveStep step = revised_step(problem, StepKind::kEnd, rules.phase, iteration_count);
    step.outcome = outcome;
    events->on_step(step);
  }
  return outcome;
}

// z's share of one part of the cost row: its costs of the basic columns
// times the basic solution.
double part_objective(const RevisedProblem& problem, const std::vector<double>& cost) {
  double z = 0.0;
  for (int i = 1; i <= problem.m; ++i) z += cost[problem.basis[i]] * problem.basis_inverse[i][0];
  return z;
}

// Splits the cost row in matrix row 0 into its penalty and cost parts when
// it carries the Big-M penalty, and prices both for the current basis.
void split_cost_row(RevisedProblem& problem) {
  RevisedProblem::Parts& parts = problem.parts;
  const double* cost = problem.matrix[0];
  const int N = problem.column_count;
  parts.split = false;
  double largest = 1.0;
  for (int j = 1; j <= N; ++j) {
    if (problem.is_artificial[j]) {
      parts.split = parts.split || cost[j] == -kBigM;
    } else {
      largest = std::max(largest, std::fabs(cost[j]));
    }
  }
  problem.cost_tolerance = kOptimalityTolerance * largest;
  if (!parts.split) return;
  const int m = problem.m;
  parts.penalty_cost.assign(N + 1, 0.0);
  parts.cost_cost.assign(N + 1, 0.0);
  for (int j = 1; j <= N; ++j) {
    const bool penalised = problem.is_artificial[j] && cost[j] == -kBigM;
    parts.penalty_cost[j] = penalised ? -1.0 : 0.0;
    parts.cost_cost[j] = penalised ? 0.0 : cost[j];
  }
  parts.penalty_prices.assign(m + 1, 0.0);
  parts.cost_prices.assign(m + 1, 0.0);
  parts.penalty_reduced.assign(problem.reduced_cost.size(), 0.0);
  parts.cost_reduced.assign(problem.reduced_cost.size(), 0.0);
}

// The pricing vectors of both parts afresh for the current basis.
void price_parts(RevisedProblem& problem) {
  RevisedProblem::Parts& parts = problem.parts;
  compute_multipliers(problem, parts.penalty_cost.data(), parts.penalty_prices.data());
  compute_multipliers(problem, parts.cost_cost.data(), parts.cost_prices.data());
  parts.penalty_prices[0] = part_objective(problem, parts.penalty_cost);
  parts.cost_prices[0] = part_objective(problem, parts.cost_cost);
}

// After a pivot on row r: each part's prices less its reduced cost of the
// entering column times the new row r of the basis inverse.
void pivot_parts(RevisedProblem& problem, int r, double penalty_reduced, double cost_reduced) {
  RevisedProblem::Parts& parts = problem.parts;
  const double* pivot_row = problem.basis_inverse[r];
  const int m = problem.m;
  for (int j = 0; j <= m; ++j) {
    double& p = parts.penalty_prices[j];
    p = cancel_difference(p, p - penalty_reduced * pivot_row[j]);
    double& c = parts.cost_prices[j];
    c = cancel_difference(c, c - cost_reduced * pivot_row[j]);
  }
}

// The passes of run_revised_passes; the bases they note along the way as
// sound ones to go back to are still noted when they end.
PassEnd revised_passes(RevisedProblem& problem, const PassRules& rules, int& iteration_count) {
  const int m = problem.m;
  Table& inverse = problem.basis_inverse;
  const double* cost = problem.matrix[0];
  std::vector<double>& y = problem.entering_column;
  SolveObserver* observer = rules.observer;
  RevisedProblem::Parts& parts = problem.parts;
  // The first pass counts against 0.0, so a start at z = 0 counts as unchanged.
  StallCounter stall(0.0, 0.0, false);
  // Row 0 from the basis once; from then on each pivot keeps it current.
  price_basis(problem);
  split_cost_row(problem);
  if (parts.split) price_parts(problem);
  index_columns(problem);
  double inverse_bound = largest_inverse_entry(problem);
  // Large models price their columns on a few threads while that pays.
  const long entries = static_cast<long>(m + 1) * (problem.column_count + 1);
  WorkSharing sharing(entries);
  if (observer != nullptr) {
    observer->on_step(
        revised_step(problem, StepKind::kStartingBasis, rules.phase, iteration_count));
  }
  int since_watch = 0;
  bool fresh = false;  // the basis inverse was recomputed and no pivot made since
  int ray_retries = 0;
  // After a recomputation of the basis inverse that replaced it or failed: a
  // singular basis matrix sends the solve back to its last sound basis.
  // False when the solve cannot go on.
  auto recomputed = [&](Refresh refresh, bool at_end) {
    if (at_end && ++problem.refreshes > kRefreshLimit) return false;
    // A basis whose matrix is singular, or which turns out infeasible once
    // recomputed, is left for the last sound one.
    while (refresh == Refresh::kFailed || !basis_feasible(problem, inverse)) {
      if (!return_to_sound_basis(problem, MatrixColumns(problem))) return false;
      refresh = refresh_basis_inverse(problem, true);
    }
    if (parts.split) price_parts(problem);
    inverse_bound = largest_inverse_entry(problem);
    keep_sound_basis(problem, MatrixColumns(problem));
    return true;
  };
  keep_sound_basis(problem, MatrixColumns(problem));
  // An end stands when the basis inverse recomputed from the model agrees
  // with the one held; otherwise the passes go on from the recomputed one.
  auto end_stands = [&](bool& failed) {
    failed = false;
    if (fresh) return true;
    fresh = true;
    Refresh refresh = refresh_basis_inverse(problem, false);
    if (refresh == Refresh::kAgrees && basis_feasible(problem, inverse)) {
      keep_sound_basis(problem, MatrixColumns(problem));
    }
    if (refresh == Refresh::kAgrees && !parts.split) return true;
    if (parts.split) {
      const std::vector<double> penalty = parts.penalty_prices;
      const std::vector<double> cost = parts.cost_prices;
      price_parts(problem);
      if (refresh == Refresh::kAgrees &&
          values_agree(penalty.data(), parts.penalty_prices.data(), m + 1) &&
          values_agree(cost.data(), parts.cost_prices.data(), m + 1)) {
        parts.penalty_prices = penalty;
        parts.cost_prices = cost;
        return true;
      }
      refresh = refresh == Refresh::kFailed ? refresh : Refresh::kReplaced;
    }
    inverse_bound = largest_inverse_entry(problem);
    failed = !recomputed(refresh, true);
    return false;
  };
  bool failed = false;
  // Big-M: once the penalised optimum is reached with every artificial
  // column at 0 but some still basic, the model's own costs decide alone,
  // the artificial columns held at 0 (as in phase 2), so that the optimum
  // is that of the model and its prices are a dual solution.
  bool cost_only = false;
  bool hold = rules.hold_zero_artificials;
  bool lexicographic = false;
  std::vector<int> lex_basis;
  bool optimal_shown = false;  // the state of the current basis was shown with s = 0
  BarredColumns barred(problem.is_artificial);
  SparseColumns model_columns;
  model_columns.build(problem, MatrixColumns(problem));
  bool rechoose = false;    // the pass chooses again: its column was barred
  bool allow_tiny = false;  // every improving column of a fresh inverse has only tiny pivots

  for (;;) {
    // Once no artificial column is basic, the penalty part is 0 for good (an
    // artificial column never returns) and the cost row is its cost part.
    if (parts.split && !any_artificial_basic(problem)) parts.split = false;
    // The artificial columns all within the feasibility tolerance of 0, but
    // not all exactly 0: what is left of the penalty part is rounding, which
    // must not steer the passes.
    if (parts.split && !cost_only && parts.penalty_prices[0] != 0.0 &&
        !artificial_positive(problem, inverse)) {
      cost_only = true;
      hold = true;
    }
    if (rechoose) {
      // The same basis again, a column fewer to choose from.
    } else if (parts.split) {
      stall.record(parts.cost_prices[0], parts.penalty_prices[0]);
    } else {
      stall.record(inverse[0][0]);
    }
    const int positions = problem.nonbasic_count;
    price_nonbasic_columns(problem, cost, inverse[0], sharing, problem.reduced_cost.data());
    PricedColumns priced;
    priced.shown = &problem.reduced_cost;
    priced.cost_tolerance = rules.phase_one ? kOptimalityTolerance : problem.cost_tolerance;
    if (parts.split) {
      price_nonbasic_columns(problem, parts.penalty_cost.data(), parts.penalty_prices.data(),
                             sharing, parts.penalty_reduced.data());
      price_nonbasic_columns(problem, parts.cost_cost.data(), parts.cost_prices.data(), sharing,
                             parts.cost_reduced.data());
      if (cost_only) {
        priced.shown = &parts.cost_reduced;
      } else {
        priced.penalty = &parts.penalty_reduced;
        priced.cost = &parts.cost_reduced;
        priced.penalty_tolerance = kOptimalityTolerance;
      }
    }
    // A long run without progress turns to the lexicographic rule, with
    // the basis of that moment as its start, in turns with Bland's rule;
    // progress ends it.
    if (!lexicographic && lexicographic_turn(stall.idle(), m)) {
      lexicographic = true;
      lex_basis.assign(problem.basis.begin(), problem.basis.begin() + m + 1);
      // Every artificial column at 0 all along: the penalty part has
      // nothing left to gain.
      if (parts.split && !cost_only && !artificial_positive(problem, inverse)) {
        cost_only = true;
        hold = true;
        continue;
      }
    } else if (lexicographic && !lexicographic_turn(stall.idle(), m)) {
      lexicographic = false;
    }
    // The entering column's judged value (its cost part alone when the
    // model's costs decide); the pivot reads the column's row 0 value.
    double judged = 0.0;
    int s = choose_entering_column(positions, priced, problem.nonbasic, barred.flags(),
                                   lexicographic ? 0 : stall.count(), judged);
    // Phase 1 held in place with its objective at 0 to the feasibility
    // tolerance has done its work: by rounding (an objective exactly 0 goes
    // on through degenerate passes as the rules have them), or for a long
    // run without progress.
    if (s != 0 && rules.phase_one && stall.count() >= kStallLimit &&
        (inverse[0][0] != 0.0 || stall.idle() >= lexicographic_after(m)) &&
        !artificial_positive(problem, inverse)) {
      s = 0;
    }
    // Once the switch is on, ties go to the lowest basic column (Bland's rule).
    const bool lowest_index = stall.count() >= kStallLimit && !lexicographic;
    auto value = [&](int i) { return inverse[i][0]; };
    auto entry = [&](int i) { return y[i]; };
    auto held = [&](int i) { return hold && problem.is_artificial[problem.basis[i]]; };
    int r = 0;
    if (s != 0) entering_column(problem, problem.nonbasic[s], inverse_bound, y);
    // The entering column against the model's own: a column the pivots'
    // rounding has taken far off has the basis inverse recomputed before
    // any pivot on it.
    if (s != 0 && !fresh && model_columns.wide_range() &&
        model_columns.column_residual(problem, problem.nonbasic[s], y.data()) >
            kColumnResidualTolerance) {
      if (!recomputed(refresh_basis_inverse(problem, true), false)) return PassEnd::kUncertified;
      fresh = true;
      barred.clear();
      rechoose = true;
      continue;
    }
    if (s != 0 && lexicographic) {
      // Entries below the pivot tolerance count as 0, so that the pivot
      // leaves their rows as they are and every row stays lexicographically
      // positive.
      const std::vector<double> uncleared(y.begin(), y.begin() + m + 1);
      clear_tiny_entries(m, y.data(), problem.pivot_tolerance);
      // Row i of the basis inverse times column k of the former basis.
      auto lex = [&](int i, int k) {
        const double* row = inverse[i];
        const int column = lex_basis[k];
        double sum = 0.0;
        for (int t = 1; t <= m; ++t) sum += row[t] * problem.matrix[t][column];
        return sum;
      };
      r = choose_leaving_row(m, value, entry, held, kRatioStart, nullptr, kRatioTolerance,
                             problem.pivot_tolerance, lex);
      // Only the cleared entries limit the column: they do after all.
      if (r == 0) {
        std::copy(uncleared.begin(), uncleared.end(), y.begin());
        r = choose_leaving_row(m, value, entry, held, kRatioStart, nullptr, kRatioTolerance,
                               problem.pivot_tolerance);
      }
    } else if (s != 0) {
      r = choose_leaving_row(m, value, entry, held, kRatioStart,
                             lowest_index ? &problem.basis : nullptr, kRatioTolerance,
                             problem.pivot_tolerance);
    }
    if (r != 0 && !allow_tiny && tiny_pivot(m, entry, r, problem.pivot_tolerance)) {
      barred.bar(problem.nonbasic[s]);
      rechoose = true;
      continue;
    }
    rechoose = false;
    if (s == 0 && barred.any() && !allow_tiny) {
      // Only tiny pivots limit every improving column: on the basis inverse
      // as the model gives it, the first of them is taken after all.
      barred.clear();
      if (end_stands(failed)) {
        allow_tiny = true;
      } else if (failed) {
        return PassEnd::kUncertified;
      }
      rechoose = true;
      continue;
    }
    // An optimal state is shown once: a second look at the same basis (its
    // inverse recomputed, or the model's own costs alone) shows nothing new
    // unless it pivots.
    if (observer != nullptr && !(s == 0 && optimal_shown)) {
      SolveStep step = revised_step(problem, StepKind::kPriced, rules.phase, iteration_count);
      step.entering_position = s;
      step.entering_column = s == 0 ? 0 : problem.nonbasic[s];
      observer->on_step(step);
    }
    if (s == 0) {
      optimal_shown = true;
      if (end_stands(failed)) {
        if (!parts.split || cost_only || !zero_artificials_basic(problem, inverse))
          return PassEnd::kOptimal;
        cost_only = true;
        hold = true;
        continue;
      }
      if (failed) return PassEnd::kUncertified;
      continue;
    }
    if (stall.idle() >= problem.pass_limit) return PassEnd::kStopped;
    ++iteration_count;
    optimal_shown = false;

    if (r == 0) {
      if (end_stands(failed)) {
        std::vector<char> held_rows(m + 1, 0);
        for (int i = 1; i <= m; ++i) held_rows[i] = held(i);
        const Certificate ray = certify_ray(problem, MatrixColumns(problem), problem.nonbasic[s],
                                            held_rows, cost, priced.cost_tolerance);
        if (ray == Certificate::kCertified) return PassEnd::kUnbounded;
        problem.uncertified = certificate_failure(ray);
        // The column does not improve the objective after all: it does not enter.
        if (ray == Certificate::kNotImproving) {
          barred.bar(problem.nonbasic[s]);
          --iteration_count;
          rechoose = true;
          continue;
        }
        // The column the end read is not the model's: the basis inverse afresh, and on.
        if (ray != Certificate::kNoRay || ++ray_retries > kRayRetries ||
            !recomputed(refresh_basis_inverse(problem, true), true)) {
          return PassEnd::kUncertified;
        }
        fresh = true;
        --iteration_count;
        continue;
      }
      if (failed) return PassEnd::kUncertified;
      --iteration_count;
      continue;
    }
    fresh = false;
    allow_tiny = false;
    barred.clear();
    // A basic value a near-tied row left a hair below 0 leaves at 0, so
    // that no pivot moves the objective backwards.
    if (inverse[r][0] < 0.0) inverse[r][0] = 0.0;
    inverse_bound = bound_after_pivot(problem, r, y, inverse_bound);
    const double penalty_reduced = parts.split ? parts.penalty_reduced[s] : 0.0;
    const double cost_reduced = parts.split ? parts.cost_reduced[s] : 0.0;
    // Row 0 of the basis inverse is c'B B^-1 for the whole cost row, so the
    // pivot takes the entering column's reduced cost of that row, not the
    // judged one: with the model's costs deciding alone, that is the cost
    // part only, and row 0 would keep the penalty part of an earlier basis.
    const double row_zero_reduced = problem.reduced_cost[s];
    if (observer == nullptr) {
      pivot_basis_inverse(problem, r, s, row_zero_reduced, y);
    } else {
      SolveStep step = revised_step(problem, StepKind::kPivotChosen, rules.phase, iteration_count);
      step.entering_position = s;
      step.entering_column = problem.nonbasic[s];
      step.leaving_row = r;
      step.leaving_column = problem.basis[r];
      step.pivot_element = y[r];
      observer->on_step(step);
      pivot_basis_inverse(problem, r, s, row_zero_reduced, y);
      step.kind = StepKind::kPivoted;
      observer->on_step(step);
    }
    if (parts.split) pivot_parts(problem, r, penalty_reduced, cost_reduced);
    // The basic solution against the model's rows after every pivot: a loss
    // of accuracy has the basis inverse recomputed. Now and then a basis
    // that meets them is noted as a sound one to go back to.
    const bool watch = ++since_watch >= std::max(kWatchInterval, m);
    if (watch) since_watch = 0;
    if ((watch || model_columns.wide_range()) &&
        model_columns.solution_residual(problem, inverse) > kResidualTolerance) {
      if (!recomputed(refresh_basis_inverse(problem, true), false)) {
        return PassEnd::kUncertified;
      }
      fresh = true;
    } else if (watch) {
      note_basis_if_feasible(problem, MatrixColumns(problem), inverse);
    }
  }
}

}  // namespace

PassEnd run_revised_passes(RevisedProblem& problem, const PassRules& rules, int& iteration_count) {
  const PassEnd end = revised_passes(problem, rules, iteration_count);
  forget_noted_bases(problem, MatrixColumns(problem));
  return end;
}

SolveOutcome solve_revised(RevisedProblem& problem, SolvePhase phase, SolveObserver* observer,
                           int& iteration_count) {
  PassRules rules;
  rules.phase = phase;
  // In phase 2 an artificial column still basic (at 0) may leave, never rise.
  rules.hold_zero_artificials = phase == SolvePhase::kPhaseTwo;
  rules.phase_one = phase == SolvePhase::kPhaseOne;
  rules.observer = observer;
  iteration_count = 0;
  problem.refreshes = 0;
  return solve(problem, rules, phase == SolvePhase::kBigM, observer, iteration_count);
}

SolveOutcome solve_bigm(RevisedProblem& problem, SolveObserver* observer) {
  int iterations = 0;
  // The multi-objective methods stop on an end that cannot be certified as
  // on one that makes no progress.
  const SolveOutcome outcome = solve(problem, PassRules(), true, observer, iterations);
  return outcome == SolveOutcome::kUncertified ? SolveOutcome::kStopped : outcome;
}

MethodEnd solve_by_revised(RevisedProblem& problem, SolveObserver* observer) {
  return solve_in_phases(problem, observer, prepare_revised_model, prepare_phase_two,
                         solve_revised);
}

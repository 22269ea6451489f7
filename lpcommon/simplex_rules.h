// The entering rule and the ratio test, shared by every simplex variant.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "simplex_constants.h"

// The reduced costs of one pass by nonbasic position 1..count, in the
// maximisation form (negative improves), as the method holds them:
//  - shown: the value the displays show and Dantzig's rule ranks by;
//  - under the Big-M penalty, its two parts apart (penalty, cost): shown is
//    cost + 9999 x penalty, and a column improves when its penalty part is
//    negative, or zero and its cost part negative, each beyond its own
//    tolerance, so that neither part is judged beside the other's size;
//  - otherwise shown alone, negative beyond cost_tolerance.
struct PricedColumns {
  const std::vector<double>* shown = nullptr;
  const std::vector<double>* penalty = nullptr;  // nullptr: no penalty part
  const std::vector<double>* cost = nullptr;     // with penalty
  double penalty_tolerance = 0.0;
  double cost_tolerance = 0.0;

  bool improves(int k) const {
    if (penalty == nullptr) return (*shown)[k] < -cost_tolerance;
    const double p = (*penalty)[k];
    if (p < -penalty_tolerance) return true;
    return p <= penalty_tolerance && (*cost)[k] < -cost_tolerance;
  }
};

// Choose entering column among the improving columns at positions 1..count
// (column_at[k] the column); columns flagged in excluded[] (artificial
// columns) never enter.
//  - stall_count below kStallLimit: the most negative shown value; on equal
//    values the earlier position. A column that improves although its shown
//    value is not negative (the shown value lost it to rounding) is taken
//    only when no other improves, the most negative cost part first;
//  - otherwise: the lowest column number whose shown value is negative
//    beyond the tolerance; when none is, the rule above.
// Returns the chosen position, 0 when no column improves the objective, and
// sets entering_cost to its shown value (0.0 when none).
int choose_entering_column(int count, const PricedColumns& priced,
                           const std::vector<int>& column_at, const std::vector<char>& excluded,
                           int stall_count, double& entering_cost);

// Pivot entries: an entry at most this share of the largest of its column
// is a pivot only when no larger entry limits the column.
constexpr double kPivotTolerance = 1e-7;
// Among rows whose ratios tie within the feasibility tolerance, the first
// row of the smallest ratio leaves unless its pivot is below this share of
// the largest pivot of those rows: then that row leaves instead.
constexpr double kPivotPreference = 1e-3;
// A basic value may fall this far below 0 (relative to the right-hand sides)
// when a near-tied row with a larger pivot leaves instead.
constexpr double kRatioTolerance = 1e-9;

// Ratio test. Rows i = 1..m with entry(i) above the pivot tolerance compete
// with the ratio max(value(i), 0) / entry(i); the smallest ratio wins (the
// running minimum starts at `start` and falls only strictly). A row for
// which zero_artificial(i) holds (its basic column is an artificial column
// held at 0) also competes, with ratio 0, when its entry is negative beyond
// the tolerance, so that a pivot never raises that artificial column. Equal
// ratios go to the first row, or, when tie_basis is given (the
// anti-cycling switch is on), to the row whose basic column tie_basis[i] has
// the lowest number: with the lowest-numbered entering column that is
// Bland's rule, which cannot cycle. When that row's pivot is tiny beside
// another row's whose ratio is within `slack` of it (Harris's bound; the
// slack is relative to the row's value, at least 1), the row with the
// largest pivot leaves instead, or under Bland's rule the row with the
// lowest basic column among those whose pivots are not tiny.
// Returns the row, 0 when none.
//
// With `lex` (lex(i, k): row i of the columns of a former basis B0, k =
// 1..m, in current basis terms), ties of the smallest ratio go by the
// lexicographic rule instead: the row whose lex(i, .) / entry(i) is
// lexicographically smallest leaves. From B0 on that rule never returns to
// a basis, as if the right-hand sides were perturbed by B0 (e, e^2, ...).
template <class Value, class Entry, class ZeroArtificial, class Lex = std::nullptr_t>
int choose_leaving_row(int m, Value value, Entry entry, ZeroArtificial zero_artificial,
                       double start = kRatioStart, const std::vector<int>* tie_basis = nullptr,
                       double slack = 0.0, double pivot_tolerance = kPivotTolerance,
                       Lex lex = nullptr) {
  constexpr bool lexicographic = !std::is_same_v<Lex, std::nullptr_t>;
  // True when row a comes before row b in the lexicographic order.
  auto lex_before = [&](int a, int b) {
    if constexpr (lexicographic) {
      const double ea = entry(a);
      const double eb = entry(b);
      for (int k = 1; k <= m; ++k) {
        const double va = lex(a, k) / ea;
        const double vb = lex(b, k) / eb;
        // Equal to rounding, beside 1 at least: the entries start as
        // those of a unit matrix, and rounding leaves noise where they are 0.
        const double size = std::max({1.0, std::fabs(va), std::fabs(vb)});
        if (std::fabs(va - vb) <= 1e-9 * size) continue;
        return va < vb;
      }
    }
    (void)a;
    (void)b;
    return false;
  };
  double largest = 0.0;
  for (int i = 1; i <= m; ++i) largest = std::max(largest, std::fabs(entry(i)));
  double tolerance = pivot_tolerance * largest;
  // Under the lexicographic rule a row held at 0 competes only when the
  // step would be positive: a degenerate step leaves it at 0 anyway, and
  // its negative pivot would break the rule's order.
  bool with_held = !lexicographic;
  // The ratio of row i into `ratio`, and its relaxed bound; false when the
  // row does not limit the entering column.
  auto limits = [&](int i, double& ratio, double& bound) {
    const double e = entry(i);
    if (e > tolerance) {
      double v = std::max(value(i), 0.0);
      // Under the lexicographic rule a value within the slack of 0 is 0: the
      // rule's order holds among the rows at 0, and rounding must not take
      // a row out of their tie.
      if (lexicographic && v <= slack) v = 0.0;
      ratio = v / e;
      bound = (v + slack * std::max(1.0, v)) / e;
      return true;
    }
    if (with_held && e < 0.0 && zero_artificial(i)) {
      if (e < -tolerance) {
        ratio = 0.0;
        bound = slack / -e;
        return true;
      }
      // An entry below the tolerance may raise the row's artificial column
      // no further than the slack.
      const double room = std::max(slack - std::max(value(i), 0.0), 0.0);
      ratio = room / -e;
      bound = ratio;
      return true;
    }
    return false;
  };
  double best = start;
  double bound = start;
  int row = 0;
  auto smallest_ratio = [&]() {
    for (int i = 1; i <= m; ++i) {
      double ratio;
      double relaxed;
      if (!limits(i, ratio, relaxed)) continue;
      if (relaxed < bound) bound = relaxed;
      if (ratio < best) {
        best = ratio;
        row = i;
      } else if (ratio == best && lexicographic && row != 0) {
        if (lex_before(i, row)) row = i;
      } else if (ratio == best && tie_basis != nullptr && row != 0 &&
                 (*tie_basis)[i] < (*tie_basis)[row]) {
        row = i;
      }
    }
  };
  smallest_ratio();
  // Only entries below the tolerance limit the column: one of them is the
  // pivot after all, since the column is no ray while any entry is positive.
  if (row == 0 && tolerance > 0.0) {
    tolerance = 0.0;
    smallest_ratio();
  }
  if (!with_held && (row == 0 || best > 0.0)) {
    with_held = true;
    best = start;
    bound = start;
    row = 0;
    smallest_ratio();
  }
  if (row == 0 || lexicographic) return row;
  // Rows within the relaxed bound whose pivots are not tiny beside the
  // largest of them are acceptable; the rule's row leaves when it is one.
  double largest_pivot = 0.0;
  int largest_row = row;
  for (int i = 1; i <= m; ++i) {
    double ratio;
    double relaxed;
    if (!limits(i, ratio, relaxed) || ratio > bound) continue;
    if (std::fabs(entry(i)) > largest_pivot) {
      largest_pivot = std::fabs(entry(i));
      largest_row = i;
    }
  }
  const double acceptable = kPivotPreference * largest_pivot;
  if (std::fabs(entry(row)) >= acceptable) return row;
  if (tie_basis == nullptr) return largest_row;
  // Under Bland's rule: the acceptable row with the lowest basic column.
  int lowest = largest_row;
  for (int i = 1; i <= m; ++i) {
    double ratio;
    double relaxed;
    if (!limits(i, ratio, relaxed) || ratio > bound || std::fabs(entry(i)) < acceptable) continue;
    if ((*tie_basis)[i] < (*tie_basis)[lowest]) lowest = i;
  }
  return lowest;
}

// True when the pivot entry(r) is at most `tolerance` times the largest
// |entry(i)|, i = 1..m: the ratio test took it only because no larger entry
// limits the column (or it holds an artificial column at 0), and a pivot on
// what may be rounding noise takes the basis matrix to singular.
template <class Entry>
bool tiny_pivot(int m, Entry entry, int r, double tolerance) {
  double largest = 0.0;
  for (int i = 1; i <= m; ++i) largest = std::max(largest, std::fabs(entry(i)));
  return std::fabs(entry(r)) <= tolerance * largest;
}

// The entering columns turned down at the current basis because only a tiny
// pivot limits them (see tiny_pivot), on top of the columns that never
// enter: the entering rule skips them all until the basis changes.
class BarredColumns {
 public:
  explicit BarredColumns(const std::vector<char>& never) : flags_(never), never_(never) {}
  const std::vector<char>& flags() const { return flags_; }
  bool any() const { return !barred_.empty(); }
  void bar(int column) {
    flags_[column] = 1;
    barred_.push_back(column);
  }
  // Lets every turned-down column compete again.
  void clear() {
    for (int column : barred_) flags_[column] = never_[column];
    barred_.clear();
  }

 private:
  std::vector<char> flags_;
  const std::vector<char>& never_;
  std::vector<int> barred_;
};

// Sets entries 1..m of `column` at most `tolerance` times the largest to 0.
inline void clear_tiny_entries(int m, double* column, double tolerance) {
  double largest = 0.0;
  for (int i = 1; i <= m; ++i) largest = std::max(largest, std::fabs(column[i]));
  for (int i = 1; i <= m; ++i) {
    if (std::fabs(column[i]) <= tolerance * largest) column[i] = 0.0;
  }
}

// No row is held by the phase-2 artificial rule.
inline bool no_zero_artificial(int) { return false; }

// Passes without a new best objective after which the lexicographic rule
// (see choose_leaving_row) takes turns with Bland's rule, each turn twice as
// long as the one before (T passes of the lexicographic rule from T on, 4T
// of Bland's, 8T of the lexicographic rule, ...), until the objective
// improves: both end every degenerate run in exact arithmetic, but either
// can take very many passes on a large degenerate model where the other
// does not, and a turn long enough lets the faster one finish.
inline long lexicographic_after(int m) { return 50L + m; }
inline bool lexicographic_turn(long idle, int m) {
  long turns = idle / lexicographic_after(m) + 1;  // turn k covers [2^k - 1, 2^(k+1) - 1) T
  int k = 0;
  while (turns > 1) {
    turns >>= 1;
    ++k;
  }
  return k % 2 == 1;
}

// The guards both simplex methods' passes keep:
// pivots between two factorisations that note the basis as a sound one to
// go back to: this many, or the number of rows when that is more (a
// factorisation costs about as much as m pivots of the revised method);
constexpr int kWatchInterval = 50;
// recomputations at an end of the passes one solve may make;
constexpr int kRefreshLimit = 50;
// unbounded ends whose ray the model refutes that a run of passes goes on from.
constexpr int kRayRetries = 3;

// Relative change of the objective below which a pass counts as no progress.
constexpr double kProgressTolerance = 1e-12;

// Counts consecutive passes that left the objective value unchanged: equal
// to the last value, or within rounding of it. Under the Big-M penalty the
// value is judged by its two parts apart.
class StallCounter {
 public:
  // `start` (and `start_penalty`) is the value the first pass is compared
  // with; when `start_is_value`, it is also the objective value the passes
  // start from, the best so far.
  explicit StallCounter(double start, double start_penalty = 0.0, bool start_is_value = true)
      : previous_(start),
        previous_penalty_(start_penalty),
        best_(start),
        best_penalty_(start_penalty),
        idle_(start_is_value ? 0 : -1) {}
  // Records the objective value of a pass; returns the updated count.
  int record(double value, double penalty = 0.0) {
    track_best(value, penalty);
    if (within_rounding(value, previous_) && within_rounding(penalty, previous_penalty_)) {
      ++count_;
    } else {
      count_ = 0;
      previous_ = value;
      previous_penalty_ = penalty;
    }
    return count_;
  }
  int count() const { return count_; }
  // Passes since the value last rose beyond rounding above the best so far:
  // the measure of a run that makes no progress.
  long idle() const { return idle_; }

 private:
  void track_best(double value, double penalty) {
    const bool penalty_rose = penalty > best_penalty_ && !within_rounding(penalty, best_penalty_);
    const bool rose =
        within_rounding(penalty, best_penalty_) && value > best_ && !within_rounding(value, best_);
    if (idle_ < 0 || penalty_rose || rose) {
      idle_ = 0;
      best_ = value;
      best_penalty_ = penalty;
    } else {
      ++idle_;
    }
  }
  static bool within_rounding(double value, double previous) {
    return value == previous ||
           std::fabs(value - previous) <= kProgressTolerance * std::max(1.0, std::fabs(previous));
  }
  double previous_;
  double previous_penalty_;
  int count_ = 0;
  double best_;
  double best_penalty_;
  long idle_;  // -1 before the first value
};

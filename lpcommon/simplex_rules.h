// The entering rule and the ratio test, shared by every simplex variant.
#pragma once

#include <vector>

#include "simplex_constants.h"

// Choose entering column. Positions k = 1..count hold the nonbasic columns
// column_at[k] with reduced costs cost_at[k] (row-0 entries in maximisation
// form); columns flagged in excluded[] (artificial columns) never enter.
//  - stall_count below kStallLimit: the most negative cost, strictly below 0;
//    on equal costs the earlier position;
//  - otherwise: the lowest column number with a cost strictly below 0.
// Returns the chosen position, 0 when no column improves the objective, and
// sets entering_cost to its cost (0.0 when none).
int choose_entering_column(int count, const std::vector<double>& cost_at,
                           const std::vector<int>& column_at, const std::vector<char>& excluded,
                           int stall_count, double& entering_cost);

// Ratio test. Rows i = 1..m with entry(i) > 0 compete with the ratio
// value(i) / entry(i); the smallest ratio wins (the running minimum starts at
// `start` and falls only strictly). A row for which zero_artificial(i) holds
// (its basic column is an artificial column held at 0) also competes, with
// ratio 0, when its entry is negative, so that a pivot never raises that
// artificial column. Equal ratios go to the first row, or, when tie_basis is
// given (the anti-cycling switch is on), to the row whose basic column
// tie_basis[i] has the lowest number: with the lowest-numbered entering
// column that is Bland's rule, which cannot cycle. Returns the row, 0 when none.
template <class Value, class Entry, class ZeroArtificial>
int choose_leaving_row(int m, Value value, Entry entry, ZeroArtificial zero_artificial,
                       double start = kRatioStart, const std::vector<int>* tie_basis = nullptr) {
  double best = start;
  int row = 0;
  for (int i = 1; i <= m; ++i) {
    const double e = entry(i);
    double ratio;
    if (e > 0.0) {
      ratio = value(i) / e;
    } else if (e < 0.0 && zero_artificial(i)) {
      ratio = 0.0;
    } else {
      continue;
    }
    if (ratio < best) {
      best = ratio;
      row = i;
    } else if (ratio == best && tie_basis != nullptr && row != 0 &&
               (*tie_basis)[i] < (*tie_basis)[row]) {
      row = i;
    }
  }
  return row;
}

// No row is held by the phase-2 artificial rule.
inline bool no_zero_artificial(int) { return false; }

// Counts consecutive passes that left the objective value exactly unchanged.
class StallCounter {
 public:
  explicit StallCounter(double start) : previous_(start) {}
  // Records the objective value of a pass; returns the updated count.
  int record(double value) {
    if (value == previous_) {
      ++count_;
    } else {
      count_ = 0;
      previous_ = value;
    }
    return count_;
  }
  int count() const { return count_; }

 private:
  double previous_;
  int count_ = 0;
};

// Numerical constants shared by every simplex variant.
#pragma once

#include <cmath>

constexpr double kBigM = 9999.0;  // penalty on artificial columns (not 10000)
// |v| <= this is stored as exactly 0. It clears the rounding noise of the
// pivots (about 1e-15 of the values combined, 1e-11 beside the Big-M cost)
// and nothing else: a tolerance as coarse as 1e-5 also wipes out genuine
// tableau entries of larger models and leads them to wrong optima.
constexpr double kZeroTolerance = 1e-9;
constexpr int kStallLimit = 5;            // unchanged objective values before the lowest-index rule
constexpr double kRatioStart = 1e30;      // starting bound of the ratio test
constexpr double kWalkRatioStart = 1e38;  // starting bound of the bicriteria walk's ratios
constexpr int kNoColumn = 9999;           // entering-column sentinel of the revised pass

// Rounds a computed value to exactly 0 when it lies within the tolerance.
inline double round_to_zero(double value) {
  return std::fabs(value) <= kZeroTolerance ? 0.0 : value;
}

// Every simplex solve stops after this many passes (pivots) at most: far more
// than any model needs, so reaching it means the method is going round.
inline long pass_limit(int rows, int columns) {
  return 1000L + 50L * (static_cast<long>(rows) + static_cast<long>(columns));
}

// Status of a solve that stopped at the pass limit (0 solved, 1 unbounded or infeasible).
constexpr int kSolveStopped = 2;

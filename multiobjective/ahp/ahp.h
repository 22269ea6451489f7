// AHP weights: the reciprocal comparison matrix, its principal eigenvector by
// power iteration, and the consistency index.
#pragma once

#include <vector>

#include "lp_model.h"  // Table

// Largest and smallest size of a pairwise answer: within these bounds every
// product and sum of the power iteration stays within the range of a double.
constexpr double kLargestImportance = 1e300;
constexpr double kSmallestImportance = 1e-300;
// The power iteration has settled when in a pass no weight changes by this much
// and the eigenvalue estimate by this much of itself.
constexpr double kWeightChange = 1e-12;
// Passes of the power iteration at most. Wildly inconsistent large answers can
// make the estimates swing for millions of passes; the last vector is kept then.
constexpr long kPowerPassLimit = 100000;

// The comparison matrix and what the power iteration made of it.
struct AhpTables {
  int k = 0;
  Table a;                     // rows and columns 1..k: a[i][j], a[j][i] = 1 / a[i][j]
  std::vector<double> w;       // 1..k: the vector of the pass before the last
  std::vector<double> y;       // 1..k: the last normalised vector
  std::vector<double> weight;  // 1..k: the weights the goal attainment problem uses
  double lambda = 0.0;         // the last eigenvalue estimate
  long passes = 0;
  bool settled = true;  // false when the pass limit ended the iteration
};

// Sizes the tables for k objectives; the matrix starts as the identity.
void size_ahp(int k, AhpTables& ahp);

// a[i][j] from the answer to the prompt for objectives i and j: the answer
// itself when it is positive, otherwise -1 / answer; a[j][i] its reciprocal.
void set_comparison(AhpTables& ahp, int i, int j, double answer);

// Starting vector: w(i) = (a[i][1] x ... x a[i][k]) to the power k, divided by
// the sum of all w. Computed directly while every term is a normal double;
// otherwise through logarithms, so that large answers stay within range.
void starting_vector(const Table& a, int k, std::vector<double>& w);

// Power iteration from the starting vector: y = a w, lambda = sum of y, y / lambda,
// until no y(i) differs from w(i) by kWeightChange or more and lambda has settled
// too, or kPowerPassLimit passes; the weights are the last y and lambda its
// estimate of the largest eigenvalue. Fills w, y, weight, lambda, passes and settled.
void power_iteration(AhpTables& ahp);

// C.I. = (lambda - k) / (k - 1) for k >= 3, 0 otherwise.
double consistency_index(const AhpTables& ahp);

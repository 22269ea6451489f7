// Numerical constants shared by every simplex variant.
#pragma once

#include <cmath>

constexpr double kBigM = 9999.0;  // penalty on artificial columns (not 10000)
// A difference a - f*b, or a sum of products, is stored as exactly 0 when it
// is this small beside the size of what was added up: that is rounding noise
// of a cancellation (about 1e-16 of the terms per operation). The test is
// relative, so genuine small entries of badly scaled models (coefficients
// from 1e-4 to 1e5 give entries near 1e-10) stay as they are; an absolute
// tolerance wipes them out and leads such models to wrong optima.
constexpr double kCancellationTolerance = 1e-9;
// Tolerances of the certificates, relative to the size of the data they apply to.
constexpr double kFeasibilityTolerance = 1e-9;  // a basic value, a row's residual
constexpr double kOptimalityTolerance = 1e-9;   // a reduced cost
constexpr double kResidualTolerance = 1e-9;     // the rows at the basic solution
constexpr int kStallLimit = 5;            // unchanged objective values before the lowest-index rule
constexpr double kRatioStart = 1e30;      // starting bound of the ratio test
constexpr double kWalkRatioStart = 1e38;  // starting bound of the bicriteria walk's ratios

// The computed difference a - f*b, stored as 0 when it is cancellation noise:
// tiny beside |a|, and so beside |f*b| too, which then all but equals a.
inline double cancel_difference(double a, double difference) {
  return std::fabs(difference) <= kCancellationTolerance * std::fabs(a) ? 0.0 : difference;
}

// A sum of products with its cancellation noise cleared: `magnitude` is the
// sum of the absolute values of the terms.
inline double cancel_sum(double sum, double magnitude) {
  return std::fabs(sum) <= kCancellationTolerance * magnitude ? 0.0 : sum;
}

// An absolute test, for values that are compared rather than computed by
// cancellation: |value| <= 1e-9 counts as exactly 0.
constexpr double kZeroTolerance = 1e-9;
inline double round_to_zero(double value) {
  return std::fabs(value) <= kZeroTolerance ? 0.0 : value;
}

// The hot loops of the pivots and the pricing are built three times on
// x86-64 with GCC: for AVX-512 (x86-64-v4), for AVX2 and for any processor,
// the one to run chosen when the program starts. Each lane of a vector does
// one column's or one row's arithmetic in the order of the scalar loop, and
// every product and sum is rounded alike (no fused multiply-adds, no sums
// regrouped), so all three give the same results to the last bit.
// ORDAMEX_NO_VECTOR_CLONES builds them once, for a thread sanitizer build
// (whose instrumented resolvers would run before the sanitizer is ready).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(ORDAMEX_NO_VECTOR_CLONES)
#define ORDAMEX_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define ORDAMEX_VECTOR_CLONES
#endif

// Every simplex solve stops after this many passes (pivots) at most: far more
// than any model needs, so reaching it means the method is going round.
inline long pass_limit(int rows, int columns) {
  return 1000L + 50L * (static_cast<long>(rows) + static_cast<long>(columns));
}

// Written when the Big-M method ended with an artificial column positive on a
// model that phase 1 finds feasible: the solve goes on from that feasible basis.
constexpr const char* kPenaltyTooSmallNote =
    "\n   * the penalty 9999 is too small for this model: solved on from a feasible basis *\n";

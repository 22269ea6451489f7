/*
 * Keeps a running minimum per side, so calls may come in whatever order and the tightest quantity
 * decides.
 */
#include "range_limits.h"

#include <algorithm>

void RangeLimits::keep_nonnegative(double value, double rate) {
  const double room = std::max(value, 0.0);
  // Value 6 at rate -2 reaches 0 after a rise of 3.
  if (rate < 0.0) increase_ = std::min(increase_, room / -rate);
  if (rate > 0.0) decrease_ = std::min(decrease_, room / rate);
}

void RangeLimits::keep_zero(double rate) {
  if (rate == 0.0) return;
  increase_ = 0.0;
  decrease_ = 0.0;
}

// The ratio test of sensitivity analysis: how far one parameter may move
// before a quantity of the optimal basis that must stay nonnegative (a basic
// variable, a reduced cost) would turn negative.
#pragma once

#include <limits>

// An allowable change without a limit.
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// Collects the limits on a parameter t moved from its current value (t = 0):
// each quantity value + t x rate bounds t on the side where the rate would
// take it below 0. increase() and decrease() are the distances, both >= 0,
// kUnlimited when nothing bounds that side.
class RangeLimits {
 public:
  // value + t x rate >= 0. A value below 0 is rounding noise of a quantity
  // that is 0 at the optimum and counts as 0; a rate of 0 sets no limit.
  void keep_nonnegative(double value, double rate);
  // t x rate = 0: a quantity that must stay exactly 0 (an artificial column
  // basic at 0) leaves no room on either side unless its rate is 0.
  void keep_zero(double rate);

  double increase() const { return increase_; }
  double decrease() const { return decrease_; }

 private:
  double increase_ = kUnlimited;
  double decrease_ = kUnlimited;
};

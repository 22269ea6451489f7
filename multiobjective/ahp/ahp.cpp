// AHP weights: comparison matrix, starting vector, power iteration, consistency index.
#include "ahp.h"

#include <cmath>

void size_ahp(int k, AhpTables& ahp) {
  ahp.k = k;
  ahp.a.resize(k + 1, k + 1);
  for (int i = 1; i <= k; ++i) ahp.a[i][i] = 1.0;
  ahp.w.assign(k + 1, 0.0);
  ahp.y.assign(k + 1, 0.0);
  ahp.weight.assign(k + 1, 0.0);
  ahp.lambda = 0.0;
  ahp.passes = 0;
  ahp.settled = true;
}

void set_comparison(AhpTables& ahp, int i, int j, double answer) {
  ahp.a[i][j] = answer > 0 ? answer : -1.0 / answer;
  ahp.a[j][i] = 1.0 / ahp.a[i][j];
}

namespace {

// The starting vector as the products give it, when every product, power and
// the sum are normal doubles; false (w untouched) otherwise.
bool direct_starting_vector(const Table& a, int k, std::vector<double>& w) {
  double sum = 0.0;
  for (int i = 1; i <= k; ++i) {
    double product = 1.0;
    for (int j = 1; j <= k; ++j) product *= a[i][j];
    if (!std::isnormal(product)) return false;
    const double power = std::pow(product, k);
    if (!std::isnormal(power)) return false;
    sum += power;
  }
  if (!std::isnormal(sum)) return false;
  for (int i = 1; i <= k; ++i) {
    double product = 1.0;
    for (int j = 1; j <= k; ++j) product *= a[i][j];
    w[i] = std::pow(product, k) / sum;
  }
  return true;
}

}  // namespace

void starting_vector(const Table& a, int k, std::vector<double>& w) {
  if (direct_starting_vector(a, k, w)) return;
  // log w(i) = k x sum of log a[i][j]; the largest term is scaled to 1 before
  // the sum, so no term overflows and the largest never underflows.
  double largest = -HUGE_VAL;
  for (int i = 1; i <= k; ++i) {
    double log_product = 0.0;
    for (int j = 1; j <= k; ++j) log_product += std::log(a[i][j]);
    w[i] = k * log_product;
    if (w[i] > largest) largest = w[i];
  }
  double sum = 0.0;
  for (int i = 1; i <= k; ++i) {
    w[i] = std::exp(w[i] - largest);
    sum += w[i];
  }
  for (int i = 1; i <= k; ++i) w[i] /= sum;
}

void power_iteration(AhpTables& ahp) {
  const int k = ahp.k;
  const Table& a = ahp.a;
  std::vector<double>& w = ahp.w;
  std::vector<double>& y = ahp.y;
  starting_vector(a, k, w);
  double previous = 0.0;
  ahp.settled = true;
  for (long t = 1;; ++t) {
    double lambda = 0.0;
    for (int i = 1; i <= k; ++i) {
      double sum = 0.0;
      for (int j = 1; j <= k; ++j) sum += a[i][j] * w[j];
      y[i] = sum;
      lambda += sum;
    }
    double change = 0.0;
    for (int i = 1; i <= k; ++i) {
      y[i] /= lambda;
      change = std::fmax(change, std::fabs(y[i] - w[i]));
    }
    ahp.lambda = lambda;
    ahp.passes = t;
    // Tiny weights hardly move the vector but can still move lambda: both settle.
    if (t >= 2 && change < kWeightChange && std::fabs(lambda - previous) < kWeightChange * lambda) {
      break;
    }
    if (t >= kPowerPassLimit) {
      ahp.settled = false;
      break;
    }
    previous = lambda;
    for (int i = 1; i <= k; ++i) w[i] = y[i];
  }
  for (int i = 1; i <= k; ++i) ahp.weight[i] = y[i];
}

double consistency_index(const AhpTables& ahp) {
  if (ahp.k < 3) return 0.0;
  return (ahp.lambda - ahp.k) / (ahp.k - 1);
}

// The Lp-metric compromise: ideal values, distances and the ranking.
#include <cmath>

#include "bicriteria.h"
#include "simplex_constants.h"

void rank_by_lp_metric(Bicriteria& run) {
  SolutionTable& table = run.solution_table;
  const int n = run.problem.n;
  const int k = table.count();

  // The worst-value solves maximised -Z_d in maximisation form.
  for (int d = 1; d <= 2; ++d) {
    const double w = table[0][n + d];
    if (run.objective_kind[d] == ObjectiveSense::kMaximise) {
      run.negative_ideal[d] = -w;
    } else {
      run.negative_ideal[d] = w;
      for (int j = 1; j <= k; ++j) table[j][n + d] = -table[j][n + d];
    }
  }
  run.positive_ideal[1] = table[1][n + 1];  // E1: the optimum of objective 1
  run.positive_ideal[2] = table[k][n + 2];  // Ek: optimal for objective 2

  for (int j = 1; j <= k; ++j) {
    double* row = table[j];
    for (int d = 1; d <= 2; ++d) {
      // An objective whose best and worst values are equal is at distance 0.
      const double range = run.positive_ideal[d] - run.negative_ideal[d];
      row[n + 2 + d] =
          round_to_zero(range) == 0.0 ? 0.0 : (run.positive_ideal[d] - row[n + d]) / range;
    }
    const double d1 = row[n + 3];
    const double d2 = row[n + 4];
    row[n + 3] = d1 + d2;
    row[n + 4] = std::sqrt(d1 * d1 + d2 * d2);
    row[n + 5] = d1 >= d2 ? d1 : d2;
  }

  // Exchange ordering by the sum of the three metrics, ascending.
  std::vector<int>& order = run.rank_order;
  order.assign(k + 1, 0);
  for (int j = 1; j <= k; ++j) order[j] = j;
  auto sum = [&](int j) { return table[j][n + 3] + table[j][n + 4] + table[j][n + 5]; };
  for (int r = 1; r <= k - 1; ++r) {
    double s = sum(order[r]);
    for (int q = r + 1; q <= k; ++q) {
      const double t = sum(order[q]);
      if (s > t) {
        std::swap(order[r], order[q]);
        s = t;
      }
    }
  }
}

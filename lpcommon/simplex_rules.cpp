#include "simplex_rules.h"

#include <climits>

int choose_entering_column(int count, const std::vector<double>& cost_at,
                           const std::vector<int>& column_at, const std::vector<char>& excluded,
                           int stall_count, double& entering_cost) {
  double best = 0.0;
  int position = 0;
  if (stall_count < kStallLimit) {
    for (int k = 1; k <= count; ++k) {
      if (excluded[column_at[k]]) continue;
      if (cost_at[k] < best) {
        best = cost_at[k];
        position = k;
      }
    }
  } else {
    // The sentinel stands above every column number a model can have.
    int entering = INT_MAX;
    for (int k = 1; k <= count; ++k) {
      if (excluded[column_at[k]]) continue;
      if (cost_at[k] < 0.0 && column_at[k] <= entering) {
        entering = column_at[k];
        best = cost_at[k];
        position = k;
      }
    }
  }
  entering_cost = best;
  return position;
}

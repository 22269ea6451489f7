#include "simplex_rules.h"

#include <climits>

int choose_entering_column(int count, const PricedColumns& priced,
                           const std::vector<int>& column_at, const std::vector<char>& excluded,
                           int stall_count, double& entering_cost) {
  const std::vector<double>& shown = *priced.shown;
  int position = 0;
  if (stall_count >= kStallLimit) {
    // Bland's rule ranks by the shown values, one objective throughout, as
    // its proof of termination needs. The sentinel stands above every
    // column number a model can have.
    int entering = INT_MAX;
    for (int k = 1; k <= count; ++k) {
      if (excluded[column_at[k]] || !(shown[k] < 0.0)) continue;
      if (column_at[k] <= entering) {
        entering = column_at[k];
        position = k;
      }
    }
  }
  if (position == 0) {
    double best = 0.0;
    // A column whose shown value lost its improvement to rounding.
    int hidden = 0;
    for (int k = 1; k <= count; ++k) {
      if (excluded[column_at[k]] || !priced.improves(k)) continue;
      if (shown[k] < best) {
        best = shown[k];
        position = k;
      } else if (shown[k] >= 0.0) {
        const std::vector<double>& part = priced.cost != nullptr ? *priced.cost : shown;
        if (hidden == 0 || part[k] < part[hidden]) hidden = k;
      }
    }
    if (position == 0) position = hidden;
  }
  entering_cost = position == 0 ? 0.0 : shown[position];
  return position;
}

// The Lp-metric compromise: ideal values, distances, ranking and the report.
#include <cmath>

#include "bicriteria.h"
#include "simplex_constants.h"

void rank_by_lp_metric(Bicriteria& run, DisplaySwitch display) {
  SolutionTable& table = run.solution_table;
  const int n = run.problem.n;
  const int k = table.count();

  // The worst-value solves maximised -Z_d in maximisation form.
  for (int d = 1; d <= 2; ++d) {
    const double w = table[0][n + d];
    if (run.objective_kind[d] == kMaximise) {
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

  if (display == DisplaySwitch::kSteps) print_nondominated(run);
}

void print_nondominated(const Bicriteria& run) {
  const RevisedProblem& problem = run.problem;
  Report& out = *run.results;
  const SolutionTable& table = run.solution_table;
  const int n = problem.n;
  const int k = table.count();

  out.text("\n   * nondominated solutions *\n");
  for (int i = 1; i <= n; ++i) {
    out.wrap(i, true);
    out.printf("      %-6s", problem.var_name[i].c_str());
  }
  for (int i = n + 1; i <= n + 2; ++i) {
    out.wrap(i, true);
    out.printf("      Z%3d  ", i - n);
  }
  out.text("\n");
  for (int j = 1; j <= k; ++j) {
    out.printf("    E%3d  ", j);
    for (int c = 1; c <= n + 2; ++c) {
      out.wrap(c);
      out.num("%12.4f", table[j][c]);
    }
    out.text("\n");
  }

  out.text("\n   * negative ideal and positive ideal values *\n");
  out.text("\n                Z  -        Z  *\n");
  for (int d = 1; d <= 2; ++d) {
    out.printf("    Z%3d  ", d);
    out.num("%12.4f", run.negative_ideal[d]);
    out.num("%12.4f", run.positive_ideal[d]);
    out.text("\n");
  }

  out.text("\n   * Lp-metric for the nondominated solutions *\n");
  out.text("\n                L  1        L  2        L oo");
  for (int r = 1; r <= k; ++r) {
    const int j = run.rank_order[r];
    out.printf("\n    E%3d  ", j);
    for (int c = n + 3; c <= n + 5; ++c) out.num("%12.4f", table[j][c]);
  }
  out.text("\n");
}

void print_compromise(const Bicriteria& run) {
  const RevisedProblem& problem = run.problem;
  Report& out = *run.results;
  const int n = problem.n;
  const double* best = run.solution_table[run.rank_order[1]];

  out.text("\n   * best compromised solution *\n\n");
  for (int i = 1; i <= n; ++i) {
    out.printf("    %-6s  ", problem.var_name[i].c_str());
    out.num("%14.4f", best[i]);
    out.text("\n");
  }

  out.text("\n   * objective functions *\n\n");
  for (int d = 1; d <= 2; ++d) {
    out.printf("    Z%3d    ", d);
    out.num("%14.4f", best[n + d]);
    out.text("\n");
  }

  out.text("\n   * row information of constraints *\n\n");
  out.text("                  G(X)       SK(or SP)        RHS\n");
  for (int r = 1; r <= problem.m; ++r) {
    const double* row = problem.matrix[r];
    double g = 0.0;
    for (int i = 1; i <= n; ++i) g += row[i] * best[i];
    double rhs = row[0];
    if (problem.row_negated[r]) {
      g = -g;
      rhs = -rhs;
    }
    out.printf("    G%3d  ", r);
    out.num("%14.4f", g);
    out.num("%14.4f", rhs - g);
    out.num("%14.4f", rhs);
    out.text("\n");
  }
}

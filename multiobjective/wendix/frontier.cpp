// The dichotomic search of weighted sums for the nondominated extreme points.
#include "frontier.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

std::vector<double> objective_in_max_form(const LpModel& model, int d) {
  const int n = model.var_count;
  const double* row = model.matrix[model.constraint_count + d];
  const double sign = model.objective_kind[d] == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  std::vector<double> f(n + 1, 0.0);
  for (int j = 1; j <= n; ++j) f[j] = sign * row[j];
  return f;
}

void objective_values(const std::vector<double>& f1, const std::vector<double>& f2,
                      const std::vector<double>& x, double z[3]) {
  z[0] = 0.0;
  z[1] = 0.0;
  z[2] = 0.0;
  for (size_t j = 1; j < x.size(); ++j) {
    z[1] += f1[j] * x[j];
    z[2] += f2[j] * x[j];
  }
}

namespace {

// Two values of one objective closer than this share of their size (and
// of 1) are the same value: what is left of rounding after a solve.
constexpr double kPointTolerance = 1e-9;

bool same_value(double a, double b) {
  return std::fabs(a - b) <= kPointTolerance * (1.0 + std::fmax(std::fabs(a), std::fabs(b)));
}

// True when c lies strictly between a (the larger Z1) and b in both objectives.
bool strictly_between(const double a[3], const double b[3], const double c[3]) {
  return c[1] < a[1] && c[1] > b[1] && c[2] > a[2] && c[2] < b[2] && !same_value(c[1], a[1]) &&
         !same_value(c[1], b[1]) && !same_value(c[2], a[2]) && !same_value(c[2], b[2]);
}

double weighted(double w, const double z[3]) { return w * z[1] + (1.0 - w) * z[2]; }

// The outcome of a solve that the search cannot go on from.
bool stop_on(SolveOutcome outcome, int objective, Frontier& frontier) {
  switch (outcome) {
    case SolveOutcome::kOptimal:
      return false;
    case SolveOutcome::kInfeasible:
      frontier.end = FrontierEnd::kInfeasible;
      break;
    case SolveOutcome::kUnbounded:
      frontier.end = FrontierEnd::kUnbounded;
      frontier.unbounded_objective = objective;
      break;
    case SolveOutcome::kStopped:
    case SolveOutcome::kUncertified:
      frontier.end = FrontierEnd::kStopped;
      break;
  }
  return true;
}

// Numbers the points by falling Z1 and sets the weight interval of each.
void order_points(Frontier& frontier) {
  std::vector<FrontierPoint>& points = frontier.points;
  std::vector<int> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return points[a].z[1] > points[b].z[1]; });
  std::vector<int> number(points.size());
  std::vector<FrontierPoint> sorted;
  sorted.reserve(points.size());
  for (size_t i = 0; i < order.size(); ++i) {
    number[order[i]] = static_cast<int>(i);
    sorted.push_back(std::move(points[order[i]]));
  }
  points.swap(sorted);
  for (WeightedSolve& solve : frontier.solves) {
    if (solve.point >= 0) solve.point = number[solve.point];
  }
  const int k = static_cast<int>(points.size());
  points[0].weight_high = 1.0;
  points[k - 1].weight_low = 0.0;
  for (int i = 0; i + 1 < k; ++i) {
    const double w = tie_weight(points[i].z, points[i + 1].z);
    points[i].weight_low = w;
    points[i + 1].weight_high = w;
  }
}

}  // namespace

bool same_point(const double a[3], const double b[3]) {
  return same_value(a[1], b[1]) && same_value(a[2], b[2]);
}

double tie_weight(const double a[3], const double b[3]) {
  const double gain2 = b[2] - a[2];
  const double loss1 = a[1] - b[1];
  return gain2 / (loss1 + gain2);
}

void find_frontier(const LpModel& model, LpSolver& solver, Frontier& frontier) {
  frontier = Frontier();
  const int n = model.var_count;
  const std::vector<double> f1 = objective_in_max_form(model, 1);
  const std::vector<double> f2 = objective_in_max_form(model, 2);
  std::vector<double> x;
  std::vector<FrontierPoint>& points = frontier.points;

  auto add_point = [&](const double z[3]) {
    FrontierPoint point;
    point.z[1] = z[1];
    point.z[2] = z[2];
    point.x = x;
    points.push_back(std::move(point));
    return static_cast<int>(points.size()) - 1;
  };
  auto record = [&](double w, const double z[3], bool is_new, int point) {
    WeightedSolve solve;
    solve.weight = w;
    solve.z[1] = z[1];
    solve.z[2] = z[2];
    solve.is_new = is_new;
    solve.point = point;
    frontier.solves.push_back(solve);
  };

  // Z1 alone first: an unbounded Z2 among the optima of Z1 is Z2's own.
  if (stop_on(solver.maximise(f1, nullptr, x), 1, frontier)) return;
  // The two ends: the best Z2 and among those the best Z1, then the reverse.
  double z[3];
  if (stop_on(solver.maximise(f2, &f1, x), 2, frontier)) return;
  objective_values(f1, f2, x, z);
  const std::vector<double> x_last = x;
  const double z_last[3] = {0.0, z[1], z[2]};
  if (stop_on(solver.maximise(f1, &f2, x), 1, frontier)) return;
  objective_values(f1, f2, x, z);
  const int first = add_point(z);
  record(1.0, z, true, first);
  if (same_point(z_last, points[first].z)) {
    record(0.0, z_last, false, first);
    order_points(frontier);
    return;
  }
  x = x_last;
  const int last = add_point(z_last);
  record(0.0, z_last, true, last);

  // Pairs of points still to look between, the one with the larger Z1 first;
  // the pair on top is the leftmost, so the solves run along the frontier.
  std::vector<std::pair<int, int>> pending{{first, last}};
  std::vector<double> cost(n + 1, 0.0);
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    const double w = tie_weight(points[a].z, points[b].z);
    for (int j = 1; j <= n; ++j) cost[j] = w * f1[j] + (1.0 - w) * f2[j];
    if (stop_on(solver.maximise(cost, &f1, x), 0, frontier)) return;
    objective_values(f1, f2, x, z);
    const double reached = weighted(w, z);
    const double level = std::fmax(weighted(w, points[a].z), weighted(w, points[b].z));
    if (!same_value(reached, level) && reached > level &&
        strictly_between(points[a].z, points[b].z, z)) {
      const int c = add_point(z);
      record(w, z, true, c);
      pending.emplace_back(c, b);
      pending.emplace_back(a, c);
    } else {
      // a and b are neighbours: the solve found one of them, or (rounding
      // aside, never) a point of the edge between them.
      const int known = same_point(z, points[a].z) ? a : same_point(z, points[b].z) ? b : -1;
      record(w, z, false, known);
    }
  }
  order_points(frontier);
}

double IdealValues::delta(int d, double z) const {
  const double range = best[d] - worst[d];
  return std::fabs(range) <= kPointTolerance * (1.0 + std::fabs(best[d])) ? 0.0
                                                                          : (best[d] - z) / range;
}

double metric_distance(const IdealValues& ideal, Metric metric, const double z[3]) {
  const double d1 = ideal.delta(1, z[1]);
  const double d2 = ideal.delta(2, z[2]);
  switch (metric) {
    case Metric::kL1:
      return d1 + d2;
    case Metric::kL2:
      return std::sqrt(d1 * d1 + d2 * d2);
    case Metric::kLInfinity:
      break;
  }
  return std::fmax(d1, d2);
}

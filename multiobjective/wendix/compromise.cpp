// Ideal values and the L1, L2 and L-infinity compromise solutions over the frontier.
#include <cmath>

#include "frontier.h"

bool find_ideal_values(const LpModel& model, LpSolver& solver, const Frontier& frontier,
                       IdealValues& ideal) {
  const std::vector<FrontierPoint>& points = frontier.points;
  const FrontierPoint& best1 = points.front();
  const FrontierPoint& best2 = points.back();
  ideal.best[1] = best1.z[1];
  ideal.best[2] = best2.z[2];
  const std::vector<double> f[3] = {
      {}, objective_in_max_form(model, 1), objective_in_max_form(model, 2)};
  std::vector<double> x;
  for (int d = 1; d <= 2; ++d) {
    std::vector<double> worst_cost = f[d];
    for (double& c : worst_cost) c = -c;
    const SolveOutcome outcome = solver.maximise(worst_cost, nullptr, x);
    if (outcome == SolveOutcome::kStopped || outcome == SolveOutcome::kUncertified ||
        outcome == SolveOutcome::kInfeasible) {
      return false;
    }
    ideal.worst_bounded[d] = outcome == SolveOutcome::kOptimal;
    if (ideal.worst_bounded[d]) {
      double z[3];
      objective_values(f[1], f[2], x, z);
      ideal.worst[d] = z[d];
    } else {
      // The worst value on the frontier: at the end that is best for the other objective.
      ideal.worst[d] = d == 1 ? best2.z[1] : best1.z[2];
    }
  }
  return true;
}

namespace {

// Where the objective point z lies on the frontier, by its Z1.
FrontierPlace locate(const Frontier& frontier, const double z[3]) {
  const std::vector<FrontierPoint>& points = frontier.points;
  const int k = static_cast<int>(points.size());
  FrontierPlace place;
  for (int i = 0; i < k; ++i) {
    if (same_point(z, points[i].z)) {
      place.from = i;
      return place;
    }
  }
  for (int i = 0; i + 1 < k; ++i) {
    const double high = points[i].z[1];
    const double low = points[i + 1].z[1];
    if (z[1] <= high && z[1] >= low) {
      place.from = i;
      place.along = (high - z[1]) / (high - low);
      return place;
    }
  }
  place.from = z[1] > points[0].z[1] ? 0 : k - 1;
  return place;
}

// The model with the L-infinity rows: a variable t after the model's own, and
// for d = 1, 2 the row Z_d / range_d + t >= Z*_d / range_d (delta_d <= t).
LpModel infinity_model(const LpModel& model, const std::vector<double> f[3],
                       const IdealValues& ideal) {
  const int n = model.var_count;
  const int m = model.constraint_count;
  LpModel wide;
  wide.title = model.title;
  wide.var_count = n + 1;
  wide.var_name = model.var_name;
  wide.var_name.push_back("t");
  wide.constraint_count = m + 2;
  wide.objective_count = model.objective_count;
  wide.objective_kind = model.objective_kind;
  wide.relation = model.relation;
  wide.relation.push_back('>');
  wide.relation.push_back('>');
  wide.unrestricted_count = model.unrestricted_count;
  wide.unrestricted = model.unrestricted;
  wide.matrix.resize(m + 2 + model.objective_count + 1, n + 2);
  for (int r = 1; r <= m; ++r) {
    for (int j = 0; j <= n; ++j) wide.matrix[r][j] = model.matrix[r][j];
  }
  for (int d = 1; d <= 2; ++d) {
    const double range = ideal.best[d] - ideal.worst[d];
    double* row = wide.matrix[m + d];
    for (int j = 1; j <= n; ++j) row[j] = f[d][j] / range;
    row[n + 1] = 1.0;
    row[0] = ideal.best[d] / range;
  }
  for (int o = 1; o <= model.objective_count; ++o) {
    for (int j = 0; j <= n; ++j) wide.matrix[m + 2 + o][j] = model.matrix[m + o][j];
  }
  return wide;
}

// x on the edge from point `from` the share `along` of the way to the next.
void point_on_edge(const Frontier& frontier, const FrontierPlace& place, Compromise& c) {
  const FrontierPoint& a = frontier.points[place.from];
  if (place.along == 0.0) {
    c.x = a.x;
    c.z[1] = a.z[1];
    c.z[2] = a.z[2];
    return;
  }
  const FrontierPoint& b = frontier.points[place.from + 1];
  const double t = place.along;
  c.x.assign(a.x.size(), 0.0);
  for (size_t j = 1; j < a.x.size(); ++j) c.x[j] = (1.0 - t) * a.x[j] + t * b.x[j];
  for (int d = 1; d <= 2; ++d) c.z[d] = (1.0 - t) * a.z[d] + t * b.z[d];
}

// The nearest point of the frontier to the positive ideal in normalised
// objective space: on every edge the foot of the perpendicular, held to the edge.
FrontierPlace nearest_in_l2(const Frontier& frontier, const IdealValues& ideal) {
  const std::vector<FrontierPoint>& points = frontier.points;
  FrontierPlace best;
  double best_distance = metric_distance(ideal, Metric::kL2, points[0].z);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const double p1 = ideal.delta(1, points[i].z[1]);
    const double p2 = ideal.delta(2, points[i].z[2]);
    const double e1 = ideal.delta(1, points[i + 1].z[1]) - p1;
    const double e2 = ideal.delta(2, points[i + 1].z[2]) - p2;
    const double length = e1 * e1 + e2 * e2;
    double t = length > 0.0 ? -(p1 * e1 + p2 * e2) / length : 0.0;
    t = std::fmin(1.0, std::fmax(0.0, t));
    const double distance = std::hypot(p1 + t * e1, p2 + t * e2);
    if (distance < best_distance) {
      best_distance = distance;
      best.from = static_cast<int>(i);
      best.along = t;
    }
  }
  // The far end of an edge is the next point itself.
  if (best.along == 1.0) {
    ++best.from;
    best.along = 0.0;
  }
  return best;
}

}  // namespace

CompromiseSearch find_compromises(const LpModel& model, LpSolver& solver, const Frontier& frontier,
                                  const IdealValues& ideal, Compromise compromise[kMetricCount]) {
  const CompromiseSearch stopped{false, std::nullopt};
  const int n = model.var_count;
  const std::vector<FrontierPoint>& points = frontier.points;
  const int k = static_cast<int>(points.size());
  const std::vector<double> f[3] = {
      {}, objective_in_max_form(model, 1), objective_in_max_form(model, 2)};

  for (int metric = 0; metric < kMetricCount; ++metric) {
    Compromise& c = compromise[metric];
    c = Compromise();
    c.vertex_distance = metric_distance(ideal, Metric(metric), points[0].z);
    for (int i = 1; i < k; ++i) {
      const double distance = metric_distance(ideal, Metric(metric), points[i].z);
      if (distance < c.vertex_distance) {
        c.vertex_distance = distance;
        c.best_vertex = i;
      }
    }
    point_on_edge(frontier, FrontierPlace(), c);
  }
  if (k > 1) {
    // L1: the sum of the normalised objectives, its optima broken towards Z1.
    std::vector<double> sum(n + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
      sum[j] =
          f[1][j] / (ideal.best[1] - ideal.worst[1]) + f[2][j] / (ideal.best[2] - ideal.worst[2]);
    }
    Compromise& l1 = compromise[static_cast<int>(Metric::kL1)];
    if (solver.maximise(sum, &f[1], l1.x) != SolveOutcome::kOptimal) return stopped;
    objective_values(f[1], f[2], l1.x, l1.z);
    l1.place = locate(frontier, l1.z);

    // L-infinity: min t over the model with the two rows of infinity_model.
    const LpModel wide = infinity_model(model, f, ideal);
    LpSolver wide_solver;
    if (const auto refusal = wide_solver.load(wide)) return CompromiseSearch{false, refusal};
    std::vector<double> least_t(n + 2, 0.0);
    least_t[n + 1] = -1.0;
    std::vector<double> wide_sum = sum;
    wide_sum.push_back(0.0);
    Compromise& linf = compromise[static_cast<int>(Metric::kLInfinity)];
    if (wide_solver.maximise(least_t, &wide_sum, linf.x) != SolveOutcome::kOptimal) {
      return stopped;
    }
    linf.x.resize(n + 1);
    objective_values(f[1], f[2], linf.x, linf.z);
    linf.place = locate(frontier, linf.z);

    // L2: the nearest point of the best edge.
    Compromise& l2 = compromise[static_cast<int>(Metric::kL2)];
    l2.place = nearest_in_l2(frontier, ideal);
    point_on_edge(frontier, l2.place, l2);
  }
  for (int metric = 0; metric < kMetricCount; ++metric) {
    Compromise& c = compromise[metric];
    c.distance = metric_distance(ideal, Metric(metric), c.z);
  }
  return CompromiseSearch();
}

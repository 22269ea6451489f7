// The complete nondominated frontier of a two-objective LP: its extreme points
// in objective space, found by a dichotomic search of weighted sums, and the
// compromise solutions over the whole frontier, edges included.
#pragma once

#include <optional>
#include <vector>

#include "lp_model.h"
#include "lp_solve.h"
#include "working_lp.h"

// One nondominated extreme point. Objective values are kept in maximisation
// form (a min objective negated); the report turns them back.
struct FrontierPoint {
  double z[3] = {0, 0, 0};  // 1..2
  std::vector<double> x;    // 1..n
  // The weights w of objective 1 (1 - w of objective 2) for which the point
  // is optimal: from weight_low to weight_high.
  double weight_low = 0.0;
  double weight_high = 1.0;
};

// One weighted-sum solve of the search: maximise w Z1 + (1 - w) Z2, then,
// among its optima, Z1 (the first solve, w = 1, takes Z2 instead).
struct WeightedSolve {
  double weight = 0.0;
  double z[3] = {0, 0, 0};  // the point found, maximisation form
  bool is_new = false;
  int point = 0;  // number of that point in the frontier, 1..k
};

enum class FrontierEnd { kFound, kInfeasible, kUnbounded, kStopped };

struct Frontier {
  FrontierEnd end = FrontierEnd::kFound;
  int unbounded_objective = 0;        // 1 or 2 after kUnbounded
  std::vector<FrontierPoint> points;  // 0..k-1, Z1 falling and Z2 rising
  std::vector<WeightedSolve> solves;  // in the order they were made
};

// Objective row d (1 or 2) of the model over the variables 1..n, in
// maximisation form.
std::vector<double> objective_in_max_form(const LpModel& model, int d);

// Z1 and Z2 of x in maximisation form.
void objective_values(const std::vector<double>& f1, const std::vector<double>& f2,
                      const std::vector<double>& x, double z[3]);

// True when two objective points are the same up to rounding.
bool same_point(const double a[3], const double b[3]);

// The two lexicographic optima (Z1 then Z2, Z2 then Z1), then between every
// two neighbouring points the weighted sum that both make equal: a better
// value gives a new extreme point between them, otherwise they are
// neighbours on the frontier. `model` is the model whose constraints `solver`
// holds. Fills every point's weight interval.
void find_frontier(const LpModel& model, LpSolver& solver, Frontier& frontier);

// Weight w of objective 1 at which points a and b (a with the larger Z1) are
// equally good.
double tie_weight(const double a[3], const double b[3]);

// Worst and best value of each objective and the normalised distance of
// duomex: delta_d = (Z*_d - Z_d) / (Z*_d - Z-_d), 0 when the range is 0.
struct IdealValues {
  double worst[3] = {0, 0, 0};  // maximisation form
  double best[3] = {0, 0, 0};
  // False when an objective has no worst value over the feasible region; its
  // worst value on the frontier then normalises its distances.
  bool worst_bounded[3] = {true, true, true};
  double delta(int d, double z) const;
};

enum class Metric { kL1 = 0, kL2 = 1, kLInfinity = 2 };
constexpr int kMetricCount = 3;

// Where a compromise solution lies: at point `from` when along is 0,
// otherwise on the edge from point `from` to point `from + 1`, the share
// `along` of the way (0-based point numbers).
struct FrontierPlace {
  int from = 0;
  double along = 0.0;
};

struct Compromise {
  double z[3] = {0, 0, 0};  // maximisation form
  std::vector<double> x;    // 1..n
  double distance = 0.0;
  FrontierPlace place;
  int best_vertex = 0;  // the extreme point with the smallest distance, 0-based
  double vertex_distance = 0.0;
};

// Distance of an objective point from the positive ideal in a metric.
double metric_distance(const IdealValues& ideal, Metric metric, const double z[3]);

// The worst values (two more solves) and the best values from the frontier's
// ends. False when a solve stopped at its pass limit.
bool find_ideal_values(const LpModel& model, LpSolver& solver, const Frontier& frontier,
                       IdealValues& ideal);

// How the search for the compromise solutions ended.
struct CompromiseSearch {
  bool found = true;  // false: a solve stopped at its pass limit or went wrong
  // The table that would not fit when the L-infinity LP, which holds its own
  // copy of the constraints, is too large to load (found is false then).
  std::optional<TooLarge> refusal;
};

// The three compromise solutions over the frontier: the L1 optimum by the
// weighted sum of the normalised objectives, the L-infinity optimum by the LP
// min t with delta_1 <= t, delta_2 <= t (its optima broken towards the L1
// sum, so the point is nondominated), the L2 optimum by the nearest point of
// the best edge, each beside the best extreme point for its metric.
CompromiseSearch find_compromises(const LpModel& model, LpSolver& solver, const Frontier& frontier,
                                  const IdealValues& ideal, Compromise compromise[kMetricCount]);

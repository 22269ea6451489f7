// The frontier search, its weight intervals and compromise solutions on a
// table of published and hand-checked models; the LP door on its own.
#include "frontier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_solve.h"
#include "model_reader.h"
#include "test_support.h"

namespace {

LpModel read_text(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << describe_model_error(error);
  return model;
}

LpModel read_fixture(const std::string& name) {
  return read_text(read_file(fixture_model(WENDIX_TESTDATA, name)));
}

constexpr double kNone = -1.0;  // no compromise to check

struct FrontierCase {
  const char* model;
  FrontierEnd end;
  int unbounded_objective;
  std::vector<std::vector<double>> points;  // Z1, Z2 in the sign of the model
  std::vector<double> weights;              // the weight shared by neighbours E i, E i+1
  double l1, l2, l_infinity;                // distances of the compromise solutions
};

void PrintTo(const FrontierCase& c, std::ostream* os) { *os << c.model; }

class FrontierTable : public ::testing::TestWithParam<FrontierCase> {};

double model_sign(const LpModel& model, int d, double z) {
  return model.objective_kind[d] == ObjectiveSense::kMaximise ? z : -z;
}

}  // namespace

TEST_P(FrontierTable, FindsEveryExtremePointOnce) {
  const FrontierCase& c = GetParam();
  const LpModel model = read_fixture(c.model);
  LpSolver solver;
  ASSERT_EQ(solver.load(model), std::nullopt);
  Frontier frontier;
  find_frontier(model, solver, frontier);
  ASSERT_EQ(frontier.end, c.end);
  EXPECT_EQ(frontier.unbounded_objective, c.unbounded_objective);
  if (c.end != FrontierEnd::kFound) return;

  const std::vector<FrontierPoint>& points = frontier.points;
  ASSERT_EQ(points.size(), c.points.size());
  const std::vector<double> f1 = objective_in_max_form(model, 1);
  const std::vector<double> f2 = objective_in_max_form(model, 2);
  for (size_t i = 0; i < points.size(); ++i) {
    for (int d = 1; d <= 2; ++d) {
      EXPECT_NEAR(model_sign(model, d, points[i].z[d]), c.points[i][d - 1], 1e-9)
          << "E" << i + 1 << " Z" << d;
    }
    double z[3];
    objective_values(f1, f2, points[i].x, z);
    EXPECT_TRUE(same_point(z, points[i].z)) << "x of E" << i + 1;
  }
  // Every interval joins the next; the ends are the weights 1 and 0.
  ASSERT_EQ(c.weights.size() + 1, points.size());
  EXPECT_EQ(points.front().weight_high, 1.0);
  EXPECT_EQ(points.back().weight_low, 0.0);
  for (size_t i = 0; i < c.weights.size(); ++i) {
    EXPECT_NEAR(points[i].weight_low, c.weights[i], 1e-9);
    EXPECT_EQ(points[i + 1].weight_high, points[i].weight_low);
  }
  // Every weighted-sum solve found a listed point, new ones exactly once each.
  int found_new = 0;
  for (const WeightedSolve& solve : frontier.solves) {
    ASSERT_GE(solve.point, 0);
    EXPECT_TRUE(same_point(solve.z, points[solve.point].z));
    found_new += solve.is_new ? 1 : 0;
  }
  EXPECT_EQ(found_new, static_cast<int>(points.size()));

  if (c.l1 == kNone) return;
  IdealValues ideal;
  ASSERT_TRUE(find_ideal_values(model, solver, frontier, ideal));
  Compromise compromise[kMetricCount];
  const CompromiseSearch search = find_compromises(model, solver, frontier, ideal, compromise);
  ASSERT_TRUE(search.found);
  EXPECT_EQ(search.refusal, std::nullopt);
  const double expected[kMetricCount] = {c.l1, c.l2, c.l_infinity};
  for (int metric = 0; metric < kMetricCount; ++metric) {
    const Compromise& best = compromise[metric];
    EXPECT_NEAR(best.distance, expected[metric], 1e-6) << "metric " << metric;
    EXPECT_LE(best.distance, best.vertex_distance + 1e-12);
    // The compromise is a point of the model with the objective values it shows.
    double z[3];
    objective_values(f1, f2, best.x, z);
    EXPECT_TRUE(same_point(z, best.z)) << "metric " << metric;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Models, FrontierTable,
    ::testing::Values(
        // The weighting-method example of Cohon's textbook: four extreme points.
        // L-infinity meets delta1 = delta2 on the edge E2-E3 at 37/109; L1 is E3's 9/14.
        FrontierCase{"textbook",
                     FrontierEnd::kFound,
                     0,
                     {{30, -6}, {26, 2}, {12, 12}, {-3, 15}},
                     {2.0 / 3, 5.0 / 12, 1.0 / 6},
                     9.0 / 14,
                     0.477629,
                     37.0 / 109},
        // Two costs of a balanced transportation problem, both minimised.
        FrontierCase{"transport",
                     FrontierEnd::kFound,
                     0,
                     {{465, 355}, {510, 190}, {535, 145}},
                     {165.0 / 210, 45.0 / 70},
                     kNone,
                     kNone,
                     kNone},
        FrontierCase{"one_point", FrontierEnd::kFound, 0, {{5, 8}}, {}, kNone, kNone, kNone},
        // max x1, max x2 on x1 + x2 <= 4: the whole edge; L1 is 1 all along it.
        FrontierCase{"single_edge",
                     FrontierEnd::kFound,
                     0,
                     {{4, 0}, {0, 4}},
                     {0.5},
                     1.0,
                     std::sqrt(0.5),
                     0.5},
        // Two vertices with one image, a third vertex imaged inside the edge.
        FrontierCase{"tied_vertices",
                     FrontierEnd::kFound,
                     0,
                     {{2, 0}, {0, 2}},
                     {0.5},
                     1.0,
                     std::sqrt(0.5),
                     0.5},
        // Three rows through each end, a min objective.
        FrontierCase{
            "degenerate", FrontierEnd::kFound, 0, {{9, 1}, {6, -11}}, {0.8}, kNone, kNone, kNone},
        FrontierCase{"free_variable",
                     FrontierEnd::kFound,
                     0,
                     {{8.5, -1}, {7, -4}},
                     {2.0 / 3},
                     kNone,
                     kNone,
                     kNone},
        // No worst value: the frontier's own ends normalise, so the edge is the diagonal.
        FrontierCase{"worst_unbounded",
                     FrontierEnd::kFound,
                     0,
                     {{4, -4}, {0, 0}},
                     {0.5},
                     1.0,
                     std::sqrt(0.5),
                     0.5},
        FrontierCase{"infeasible", FrontierEnd::kInfeasible, 0, {}, {}, kNone, kNone, kNone},
        FrontierCase{"unbounded", FrontierEnd::kUnbounded, 1, {}, {}, kNone, kNone, kNone},
        FrontierCase{"unbounded_second", FrontierEnd::kUnbounded, 2, {}, {}, kNone, kNone, kNone}));

namespace {

struct DoorCase {
  const char* name;
  std::vector<double> cost;
  std::vector<double> tie;  // empty: no tie-break
  SolveOutcome outcome;
  std::vector<double> x;
};

}  // namespace

// On x1 + x2 <= 4, x1 - x2 >= -2, x1 <= 3 (x2 free): each solve from the basis the last left.
TEST(LpDoor, SolvesOneAfterAnotherOverTheSameConstraints) {
  const LpModel model = read_text(
      "Door\r\nmax x1;\r\nmax x2;\r\ns.t.\r\nx1 + x2 < 4;\r\nx1 - x2 > -2;\r\n"
      "x1 < 3;\r\nunrst x2 end\r\n");
  LpSolver solver;
  ASSERT_EQ(solver.load(model), std::nullopt);
  const DoorCase cases[] = {
      {"x1 + x2, ties to x1", {0, 1, 1}, {0, 1, 0}, SolveOutcome::kOptimal, {0, 3, 1}},
      {"x1 + x2, ties to x2", {0, 1, 1}, {0, 0, 1}, SolveOutcome::kOptimal, {0, 1, 3}},
      {"x2 alone", {0, 0, 1}, {}, SolveOutcome::kOptimal, {0, 1, 3}},
      {"x1 - x2 grows without limit", {0, 1, -1}, {}, SolveOutcome::kUnbounded, {}},
      {"the free x2 below zero", {0, 0, -1}, {0, -1, 0}, SolveOutcome::kUnbounded, {}},
      {"the lowest x1", {0, -1, 0}, {0, 0, 1}, SolveOutcome::kOptimal, {0, 0, 2}},
  };
  for (const DoorCase& c : cases) {
    std::vector<double> x;
    const SolveOutcome outcome = solver.maximise(c.cost, c.tie.empty() ? nullptr : &c.tie, x);
    ASSERT_EQ(outcome, c.outcome) << c.name;
    if (outcome != SolveOutcome::kOptimal) continue;
    ASSERT_EQ(x.size(), c.x.size()) << c.name;
    for (size_t j = 1; j < x.size(); ++j) EXPECT_NEAR(x[j], c.x[j], 1e-12) << c.name;
  }
}

TEST(LpDoor, InfeasibleConstraintsAnswerEverySolve) {
  const LpModel model = read_fixture("infeasible");
  LpSolver solver;
  ASSERT_EQ(solver.load(model), std::nullopt);
  std::vector<double> x;
  EXPECT_EQ(solver.maximise({0, 1, 0}, nullptr, x), SolveOutcome::kInfeasible);
  EXPECT_EQ(solver.maximise({0, 0, 1}, nullptr, x), SolveOutcome::kInfeasible);
}

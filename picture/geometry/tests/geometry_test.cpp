// The geometry of the graphical method on models with known corner points,
// each corner checked against glpsol: an objective that only that corner
// optimises must lead glpsol there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "decision_space.h"
#include "glpsol_answer.h"
#include "model_reader.h"
#include "test_support.h"

namespace {

LpModel model_of(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  return model;
}

DecisionSpace space_of(const LpModel& model) {
  DecisionSpace space;
  std::string refusal;
  EXPECT_TRUE(build_decision_space(model, space, refusal)) << refusal;
  return space;
}

// glpsol's point in the plane.
Point2 point_of(const GlpkAnswer& answer) { return {answer.x[0], answer.x[1]}; }

bool near(Point2 p, Point2 q) {
  const double scale = 1.0 + std::max({std::fabs(p.x), std::fabs(p.y)});
  return std::fabs(p.x - q.x) <= 1e-7 * scale && std::fabs(p.y - q.y) <= 1e-7 * scale;
}

std::string show(const std::vector<Point2>& points) {
  std::ostringstream text;
  text.precision(12);
  for (const Point2& p : points) text << " (" << p.x << ", " << p.y << ")";
  return text.str();
}

// For each corner, an objective that corner alone optimises: the sum of the
// outward normals of the two edges that meet there, or, at the end of a
// segment, the direction away from the other end.
std::vector<Point2> corner_objectives(const DecisionSpace& space) {
  const Region& region = space.region;
  std::vector<Point2> objectives;
  if (region.kind == RegionKind::kPoint) return {{1.0, 2.0}};
  if (region.kind == RegionKind::kSegment) {
    const Point2 p = region.corners[0];
    const Point2 q = region.corners[1];
    return {{p.x - q.x, p.y - q.y}, {q.x - p.x, q.y - p.y}};
  }
  const std::vector<ClipPolygon::Vertex>& outline = region.outline.vertices;
  for (const Point2& corner : region.corners) {
    for (size_t i = 0; i < outline.size(); ++i) {
      if (!near(outline[i].at, corner)) continue;
      const Line& in = region.clip_lines[outline[(i + outline.size() - 1) % outline.size()].edge];
      const Line& out = region.clip_lines[outline[i].edge];
      objectives.push_back({in.a + out.a, in.b + out.b});
      break;
    }
  }
  return objectives;
}

struct GeometryCase {
  const char* name;
  const char* text;
  RegionKind kind;
  std::vector<Point2> corners;  // in any order
  ObjectiveEnd end;             // of objective row 1
  double value;                 // its optimal value
  // The point drawn as its optimum, where the row names one.
  std::optional<Point2> optimum = std::nullopt;
};

const GeometryCase kCases[] = {
    {"bounded",
     "Sample\nmax 3x1 + 2x2;\ns.t.\nx1 + x2 < 4;\nx1 + 3x2 < 6;\nend\n",
     RegionKind::kPolygon,
     {{0, 0}, {4, 0}, {3, 1}, {0, 2}},
     ObjectiveEnd::kOptimal,
     12},
    {"single_point",
     "Point\nmax x1 + x2;\ns.t.\nx1 + x2 < 2;\nx1 > 1;\nx2 > 1;\nend\n",
     RegionKind::kPoint,
     {{1, 1}},
     ObjectiveEnd::kOptimal,
     2},
    {"segment",
     "Segment\nmin x1;\ns.t.\nx1 + x2 < 4;\nx1 + x2 > 4;\nx1 < 3;\nend\n",
     RegionKind::kSegment,
     {{0, 4}, {3, 1}},
     ObjectiveEnd::kOptimal,
     0},
    {"empty",
     "Empty\nmax x1;\ns.t.\nx1 + x2 < 2;\nx1 + x2 > 3;\nend\n",
     RegionKind::kEmpty,
     {},
     ObjectiveEnd::kInfeasible,
     0},
    // Objective 1 grows without bound, objective 2 has its optimum at a corner.
    {"unbounded",
     "Open\nmax x1 + x2;\nmin x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 > 1;\nend\n",
     RegionKind::kUnbounded,
     {{1, 0}, {2, 0}},
     ObjectiveEnd::kUnbounded,
     0},
    {"redundant_and_parallel",
     "Parallel\nmax x1 + 2x2;\ns.t.\nx1 + x2 < 4;\nx1 + x2 < 6;\n2x1 + 2x2 < 8;\nx1 < 10;\n"
     "x1 - x2 > -4;\nend\n",
     RegionKind::kPolygon,
     {{0, 0}, {4, 0}, {0, 4}},
     ObjectiveEnd::kOptimal,
     8},
    {"equality_row",
     "Equal\nmax x1 + x2;\ns.t.\nx1 - x2 = 1;\nx1 + x2 < 5;\nend\n",
     RegionKind::kSegment,
     {{1, 0}, {3, 2}},
     ObjectiveEnd::kOptimal,
     5},
    {"free_variable",
     "Free\nmax - x1 + 2x2;\ns.t.\nx1 + x2 < 4;\nx2 - x1 < 6;\nx2 < 3;\nunrst x1 end\n",
     RegionKind::kPolygon,
     {{-6, 0}, {4, 0}, {1, 3}, {-3, 3}},
     ObjectiveEnd::kOptimal,
     9},
    // A free second variable: the region runs down to the working box, whose
    // bottom edge at y = -8 makes no corner and no optimum.
    {"free_second_variable",
     "Down\nmax x + 0y;\ns.t.\nx < 4;\ny < 3;\nunrst y end\n",
     RegionKind::kUnbounded,
     {{0, 3}, {4, 3}},
     ObjectiveEnd::kOptimal,
     4,
     Point2{4, 3}},
    // Two nearly parallel sides meet far out; the corners near the origin keep their precision.
    {"huge_corner",
     "Sliver\nmax x1;\ns.t.\nx2 - x1 < 1;\nx2 - 1.000001x1 > -1;\nend\n",
     RegionKind::kPolygon,
     {{0, 0}, {1 / 1.000001, 0}, {2e6, 2e6 + 1}, {0, 1}},
     ObjectiveEnd::kOptimal,
     2e6},
    {"huge_values",
     "Wide\nmax x1 + 2x2;\ns.t.\nx1 + x2 < 2000000000000;\nx1 < 1000000000000;\nend\n",
     RegionKind::kPolygon,
     {{0, 0}, {1e12, 0}, {1e12, 1e12}, {0, 2e12}},
     ObjectiveEnd::kOptimal,
     4e12},
};

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, CornersKindAndOptimumAgreeWithGlpsol) {
  const GeometryCase& c = GetParam();
  const LpModel model = model_of(c.text);
  const DecisionSpace space = space_of(model);
  const Region& region = space.region;
  EXPECT_EQ(region.kind, c.kind);
  EXPECT_FALSE(region.beyond_limit);
  ASSERT_EQ(region.corners.size(), c.corners.size()) << show(region.corners);
  for (const Point2& expected : c.corners) {
    bool found = false;
    for (const Point2& corner : region.corners) found = found || near(corner, expected);
    EXPECT_TRUE(found) << "(" << expected.x << ", " << expected.y << ") not in"
                       << show(region.corners);
  }
  for (const Point2& corner : region.corners) {
    EXPECT_TRUE(is_feasible(space, corner));
  }
  const ObjectiveLine& objective = space.objectives[0];
  EXPECT_EQ(objective.end, c.end);
  if (c.end == ObjectiveEnd::kOptimal) {
    EXPECT_NEAR(objective.value, c.value, 1e-9 * (1 + std::fabs(c.value)));
    if (c.optimum) {
      EXPECT_TRUE(near(objective.optimum, *c.optimum))
          << "optimum" << show({objective.optimum}) << " for" << show({*c.optimum});
      EXPECT_EQ(objective.optimal_corners.size(), 1u);
    }
  }

  if (!glpsol_available()) GTEST_SKIP() << "glpsol is not installed";
  // Each corner is the optimum glpsol finds for that corner's own objective.
  const std::vector<Point2> objectives = corner_objectives(space);
  ASSERT_EQ(objectives.size(), region.corners.size());
  for (size_t i = 0; i < objectives.size(); ++i) {
    const GlpkAnswer answer = glpsol_maximise(model, {objectives[i].x, objectives[i].y});
    EXPECT_EQ(answer.status, "optimal");
    EXPECT_TRUE(near(point_of(answer), region.corners[i]))
        << "glpsol (" << answer.x[0] << ", " << answer.x[1] << ") for corner"
        << show({region.corners[i]});
  }
  // And every objective row ends as glpsol says.
  for (const ObjectiveLine& row : space.objectives) {
    const double sign = row.kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
    const GlpkAnswer answer = glpsol_maximise(model, {sign * row.c1, sign * row.c2});
    EXPECT_EQ(answer.status, glpsol_status(row.end)) << "objective " << row.number;
    if (row.end == ObjectiveEnd::kOptimal) {
      EXPECT_NEAR(sign * row.value, answer.value, 1e-7 * (1 + std::fabs(answer.value)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, Geometry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, UnboundedObjectiveGrowsAlongTheRegion) {
  const DecisionSpace space = space_of(model_of(kCases[4].text));
  const ObjectiveLine& grows = space.objectives[0];
  EXPECT_NEAR(grows.growth.x, std::sqrt(0.5), 1e-12);  // max x1 + x2 along (1, 1)
  EXPECT_NEAR(grows.growth.y, std::sqrt(0.5), 1e-12);
  const ObjectiveLine& bounded = space.objectives[1];
  EXPECT_EQ(bounded.end, ObjectiveEnd::kOptimal);
  EXPECT_TRUE(near(bounded.optimum, {1, 0}));
  EXPECT_EQ(bounded.value, 1.0);
  // The directions without end: straight up and along x1 - x2 = 2.
  ASSERT_FALSE(space.region.rays.empty());
  for (const Point2& ray : space.region.rays) {
    EXPECT_GE(ray.y, ray.x - 1e-12);
    EXPECT_GE(ray.x, -1e-12);
  }
}

// The allowed side of each line points into the region; an "=" row has none.
TEST(Geometry, AllowedSidesAndDirectionsOfImprovement) {
  const DecisionSpace space =
      space_of(model_of("Sides\nmin x1 - x2;\ns.t.\nx1 + x2 < 4;\nx1 > 1;\nx1 - x2 = 0;\nend\n"));
  ASSERT_EQ(space.lines.size(), 5u);  // three rows, two sign conditions
  EXPECT_EQ(space.lines[0].label, "G  1");
  EXPECT_NEAR(space.lines[0].allowed_side.x, -std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(space.lines[1].allowed_side.x, 1.0, 1e-12);
  EXPECT_EQ(space.lines[2].allowed_side.x, 0.0);
  EXPECT_EQ(space.lines[2].allowed_side.y, 0.0);
  EXPECT_EQ(space.lines[3].label, "x1 >= 0");
  // min x1 - x2 improves towards (-1, 1).
  EXPECT_NEAR(space.objectives[0].improvement.x, -std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(space.objectives[0].improvement.y, std::sqrt(0.5), 1e-12);
}

// Every line carries its equation; the corner-point table holds every point
// where two lines meet, the region's corners first, with the lines through it.
TEST(Geometry, EquationsAndCornerPointTable) {
  const DecisionSpace space = space_of(
      model_of("Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n"));
  ASSERT_EQ(space.lines.size(), 5u);
  EXPECT_EQ(space.lines[0].equation, "x1 = 4");
  EXPECT_EQ(space.lines[1].equation, "2x2 = 12");
  EXPECT_EQ(space.lines[2].equation, "3x1 + 2x2 = 18");
  EXPECT_EQ(space.lines[3].equation, "x1 = 0");
  struct Expected {
    Point2 at;
    bool feasible;
    std::vector<int> lines;
  };
  // Two pairs of parallel lines: 10 pairs, 8 points.
  const std::vector<Expected> expected = {
      {{0, 0}, true, {3, 4}},  {{4, 0}, true, {0, 4}},  {{4, 3}, true, {0, 2}},
      {{2, 6}, true, {1, 2}},  {{0, 6}, true, {1, 3}},  {{0, 9}, false, {2, 3}},
      {{4, 6}, false, {0, 1}}, {{6, 0}, false, {2, 4}},
  };
  const std::vector<CornerPoint> points = corner_points(space);
  ASSERT_EQ(points.size(), expected.size());
  int feasible = 0;
  for (const CornerPoint& point : points) {
    const auto match = std::find_if(expected.begin(), expected.end(),
                                    [&point](const Expected& e) { return near(e.at, point.at); });
    ASSERT_NE(match, expected.end()) << show({point.at});
    EXPECT_EQ(point.feasible, match->feasible) << show({point.at});
    EXPECT_EQ(point.lines, match->lines) << show({point.at});
    // The region's corners come first.
    if (point.feasible) {
      EXPECT_TRUE(near(point.at, space.region.corners[feasible]));
      ++feasible;
    } else {
      EXPECT_EQ(feasible, 5);
    }
  }

  struct EquationCase {
    double a, b, c;
    const char* text;
  };
  const EquationCase kEquations[] = {{-1, 0.5, -3, "-x1 + 0.5x2 = -3"},
                                     {0, -1, 0, "-x2 = 0"},
                                     {1, -2.5, 7, "x1 - 2.5x2 = 7"},
                                     {1.23456, 0, 1e8, "1.2346x1 = 100000000"}};
  for (const EquationCase& c : kEquations) {
    EXPECT_EQ(equation_text(c.a, c.b, c.c, "x1", "x2"), c.text);
  }
}

// A point where three lines meet is one point of the table, naming all three.
TEST(Geometry, CornerWhereThreeLinesMeet) {
  const DecisionSpace space =
      space_of(model_of("Three\nmax x1 + x2;\ns.t.\nx1 + x2 < 2;\nx1 < 1;\nx2 < 1;\nend\n"));
  const std::vector<CornerPoint> points = corner_points(space);
  const auto at = std::find_if(points.begin(), points.end(), [](const CornerPoint& p) {
    return near(p.at, {1, 1});
  });
  ASSERT_NE(at, points.end());
  EXPECT_EQ(at->lines, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(at->feasible);
}

// The view holds every corner and the origin with room to spare; the shaded
// area lies inside the view; the objective's lines run from the optimum to
// the worse side.
TEST(Geometry, ViewRegionInViewAndObjectiveLevels) {
  const DecisionSpace space = space_of(model_of(kCases[0].text));
  const Box view = with_margins(bounding_box(space));
  EXPECT_LT(view.x0, 0.0);
  EXPECT_LT(view.y0, 0.0);
  EXPECT_GT(view.x1, 4.0);
  EXPECT_GT(view.y1, 2.0);
  EXPECT_LT(view.x1, 5.0);
  const std::vector<Point2> shaded = region_in_view(space, view);
  EXPECT_EQ(shaded.size(), 4u);

  const std::vector<double> levels = objective_levels(space.objectives[0], view, 3);
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_DOUBLE_EQ(levels[0], 12.0);
  for (size_t k = 1; k < levels.size(); ++k) EXPECT_LT(levels[k], levels[k - 1]);

  // An unbounded region is cut to the view, and the view shows its open side.
  const DecisionSpace open = space_of(model_of(kCases[4].text));
  const Box open_view = with_margins(bounding_box(open));
  EXPECT_GE(open_view.y1, 2.0);  // a stretch of the open side above the corners at y = 0
  for (const Point2& p : region_in_view(open, open_view)) {
    EXPECT_TRUE(open_view.contains(p) ||
                near(p, {std::max(open_view.x0, std::min(p.x, open_view.x1)),
                         std::max(open_view.y0, std::min(p.y, open_view.y1))}));
  }
}

// Two variables only; rows of zeros either always hold or empty the region;
// the whole plane of two free variables is unbounded without corners.
TEST(Geometry, RefusalsAndDegenerateRows) {
  DecisionSpace space;
  std::string refusal;
  EXPECT_FALSE(build_decision_space(
      model_of("Three\nmax x1 + x2 + x3;\ns.t.\nx1 + x2 + x3 < 4;\nend\n"), space, refusal));
  EXPECT_NE(refusal.find("two variables"), std::string::npos);

  const DecisionSpace never =
      space_of(model_of("Never\nmax x1 + x2;\ns.t.\n0x1 + 0x2 > 1;\nend\n"));
  EXPECT_EQ(never.region.kind, RegionKind::kEmpty);
  EXPECT_EQ(never.objectives[0].end, ObjectiveEnd::kInfeasible);
  const DecisionSpace always =
      space_of(model_of("Always\nmax x1 + x2;\ns.t.\n0x1 + 0x2 < 1;\nx1 + x2 < 3;\nend\n"));
  EXPECT_EQ(always.region.kind, RegionKind::kPolygon);
  EXPECT_EQ(always.objectives[0].value, 3.0);

  const DecisionSpace plane =
      space_of(model_of("Plane\nmax 0x1 + x2;\ns.t.\nx2 < 2;\nx2 > -1;\nunrst x1 x2 end\n"));
  EXPECT_EQ(plane.region.kind, RegionKind::kUnbounded);
  EXPECT_TRUE(plane.region.corners.empty());
  EXPECT_EQ(plane.objectives[0].end, ObjectiveEnd::kOptimal);
  EXPECT_EQ(plane.objectives[0].value, 2.0);
  const Box view = bounding_box(plane);
  EXPECT_GT(view.width(), 0.0);
  EXPECT_LE(view.y0, -1.0);
  EXPECT_GE(view.y1, 2.0);
}

// Random small models: every corner feasible, and the optimum glpsol's.
TEST(Geometry, RandomModelsAgreeWithGlpsol) {
  if (!glpsol_available()) GTEST_SKIP() << "glpsol is not installed";
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coefficient(-5, 5);
  std::uniform_int_distribution<int> rows(1, 6);
  const char relations[] = "<<<>=";
  for (int count = 0; count < 40; ++count) {
    // "a x1 + b x2" with the signs written out.
    auto terms = [&] {
      const int a = coefficient(random);
      const int b = coefficient(random);
      return (a < 0 ? "-" : "") + std::to_string(std::abs(a)) + "x1 " + (b < 0 ? "- " : "+ ") +
             std::to_string(std::abs(b)) + "x2";
    };
    std::ostringstream text;
    text << "Random\n" << (count % 2 ? "max " : "min ") << terms() << ";\ns.t.\n";
    const int m = rows(random);
    for (int i = 0; i < m; ++i) {
      const int rhs = coefficient(random) + 3;
      text << terms() << " " << relations[random() % 5] << (rhs < 0 ? " -" : " ") << std::abs(rhs)
           << ";\n";
    }
    text << "x1 + x2 < 9;\n" << (count % 3 == 0 ? "unrst x1 end\n" : "end\n");
    SCOPED_TRACE(text.str());
    const LpModel model = model_of(text.str());
    const DecisionSpace space = space_of(model);
    for (const Point2& corner : space.region.corners) EXPECT_TRUE(is_feasible(space, corner));
    const ObjectiveLine& row = space.objectives[0];
    const double sign = row.kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
    const GlpkAnswer answer = glpsol_maximise(model, {sign * row.c1, sign * row.c2});
    if (row.end == ObjectiveEnd::kInfeasible) {
      EXPECT_EQ(answer.status, "infeasible");
    } else if (row.end == ObjectiveEnd::kUnbounded) {
      EXPECT_EQ(answer.status, "unbounded");
    } else {
      ASSERT_EQ(answer.status, "optimal");
      EXPECT_NEAR(sign * row.value, answer.value, 1e-7 * (1 + std::fabs(answer.value)));
    }
  }
}

}  // namespace

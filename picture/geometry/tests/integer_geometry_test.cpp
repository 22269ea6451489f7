// The integer picture's geometry on Taha's textbook model (max 8x1 + 5x2,
// x1 + x2 <= 6, 9x1 + 5x2 <= 45, x1 and x2 integer), whose branch and bound
// tree has 7 nodes: each node's region and integer points, worked by hand,
// and the region of Gomory's cut 3x1 + 2x2 <= 15.
#include "integer_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "decision_space.h"
#include "model_reader.h"

namespace {

const char* const kTaha =
    "Taha\nmax 8x1 + 5x2;\ns.t.\nx1 + x2 < 6;\n9x1 + 5x2 < 45;\nint x1 x2 end\n";

DecisionSpace taha_space() {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(kTaha, model, error), ModelRead::kRead) << error.message;
  DecisionSpace space;
  std::string refusal;
  EXPECT_TRUE(build_decision_space(model, space, refusal)) << refusal;
  return space;
}

bool near(Point2 p, Point2 q) { return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9; }

// True when `vertices` are `expected` in some order, each once.
bool same_vertices(const std::vector<Point2>& vertices, const std::vector<Point2>& expected) {
  if (vertices.size() != expected.size()) return false;
  for (const Point2& p : expected) {
    if (std::count_if(vertices.begin(), vertices.end(), [&](Point2 v) { return near(v, p); }) != 1)
      return false;
  }
  return true;
}

std::string text_of(const std::vector<Point2>& points) {
  std::string text;
  for (const Point2& p : points)
    text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return text;
}

constexpr AxisBound x1_at_most(double v) { return {0, false, v}; }
constexpr AxisBound x1_at_least(double v) { return {0, true, v}; }
constexpr AxisBound x2_at_most(double v) { return {1, false, v}; }
constexpr AxisBound x2_at_least(double v) { return {1, true, v}; }

struct NodeCase {
  int node;
  std::vector<AxisBound> bounds;  // from the root down
  std::vector<Point2> region;
  int integer_points;
};

// The relaxation's region has the corners (0, 0), (5, 0), (3.75, 2.25) (both
// rows tight: 4 x1 = 15) and (0, 6). Its integer points, by x1: x2 <= 6 at
// x1 = 0 (7 points), x2 <= min(5, 7.2) at 1 (6), min(4, 5.4) at 2 (5),
// min(3, 3.6) at 3 (4), min(2, 1.8) at 4 (2), 0 at 5 (1): 25 in all.
const NodeCase kNodes[] = {
    {1, {}, {{0, 0}, {5, 0}, {3.75, 2.25}, {0, 6}}, 25},
    // x1 <= 3: row 1 meets x1 = 3 at x2 = 3; the points of x1 = 0..3: 7 + 6 + 5 + 4.
    {2, {x1_at_most(3)}, {{0, 0}, {3, 0}, {3, 3}, {0, 6}}, 22},
    // x1 >= 4: row 2 meets x1 = 4 at x2 = 9 / 5 = 1.8; (4, 0), (4, 1), (5, 0).
    {3, {x1_at_least(4)}, {{4, 0}, {5, 0}, {4, 1.8}}, 3},
    // and x2 <= 1: row 2 meets x2 = 1 at x1 = 40 / 9; the same three points.
    {4, {x1_at_least(4), x2_at_most(1)}, {{4, 0}, {5, 0}, {40.0 / 9.0, 1}, {4, 1}}, 3},
    // and x1 <= 4: the segment of x1 = 4 from x2 = 0 to 1; (4, 0), (4, 1).
    {5, {x1_at_least(4), x2_at_most(1), x1_at_most(4)}, {{4, 0}, {4, 1}}, 2},
    // and x1 >= 5: the corner (5, 0) alone.
    {6, {x1_at_least(4), x2_at_most(1), x1_at_least(5)}, {{5, 0}}, 1},
    // x1 >= 4 and x2 >= 2: 9x1 + 5x2 >= 46 > 45, nothing.
    {7, {x1_at_least(4), x2_at_least(2)}, {}, 0},
};

TEST(IntegerGeometry, NodeRegionsAndTheirIntegerPoints) {
  const DecisionSpace space = taha_space();
  const Box box{-1, -1, 7, 7};
  for (const NodeCase& c : kNodes) {
    std::vector<Line> half_planes;
    for (const AxisBound& bound : c.bounds) half_planes.push_back(bound_half_plane(bound));
    const std::vector<Point2> region = cut_region(space, half_planes);
    EXPECT_TRUE(same_vertices(region, c.region)) << "node " << c.node << ": " << text_of(region);
    const std::vector<Point2> points = integer_points(space, half_planes, box);
    EXPECT_EQ(static_cast<int>(points.size()), c.integer_points) << "node " << c.node;
    for (const Point2& p : points) {
      EXPECT_EQ(p.x, std::round(p.x));
      EXPECT_EQ(p.y, std::round(p.y));
    }
  }
}

TEST(IntegerGeometry, BoundsAreHalfPlanesOfTheirAxis) {
  struct BoundCase {
    AxisBound bound;
    Point2 inside;
    Point2 outside;
  };
  const BoundCase kCases[] = {{x1_at_most(3), {3, 9}, {3.5, 0}},
                              {x1_at_least(4), {4, -9}, {3.5, 0}},
                              {x2_at_most(1), {9, 1}, {0, 1.5}},
                              {x2_at_least(-2), {0, -2}, {0, -2.5}}};
  for (const BoundCase& c : kCases) {
    const Line line = bound_half_plane(c.bound);
    EXPECT_TRUE(within(line, c.inside));
    EXPECT_FALSE(within(line, c.outside));
  }
}

// Gomory's first cut of the model, 3x1 + 2x2 <= 15 (cutmex's golden case
// cut_taha), meets row 1 at x1 = 3, x2 = 3 (3 x1 + 12 - 2 x1 = 15) and row 2
// at (5, 0): it cuts the corner (3.75, 2.25) off and keeps every integer point.
TEST(IntegerGeometry, CutRegionKeepsEveryIntegerPoint) {
  const DecisionSpace space = taha_space();
  Line cut;
  ASSERT_TRUE(at_least_half_plane(-3, -2, -15, cut));
  EXPECT_FALSE(within(cut, Point2{3.75, 2.25}));
  EXPECT_TRUE(same_vertices(cut_region(space, {cut}), {{0, 0}, {5, 0}, {3, 3}, {0, 6}}))
      << text_of(cut_region(space, {cut}));
  EXPECT_EQ(integer_points(space, {cut}, Box{-1, -1, 7, 7}).size(), 25u);
  Line none;
  EXPECT_FALSE(at_least_half_plane(0, 0, 1, none));
}

TEST(IntegerGeometry, TooManyIntegerPointsGiveNone) {
  const DecisionSpace space = taha_space();
  EXPECT_TRUE(integer_points(space, {}, Box{-1000, -1000, 1000, 1000}).empty());
  EXPECT_TRUE(integer_points(space, {}, Box{0.2, 0.2, 0.8, 0.8}).empty());
}

}  // namespace

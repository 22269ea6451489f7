// The polytope of the graphical method in three variables on models with
// known corners, edges and faces, each corner checked against glpsol: an
// objective that only that corner optimises must lead glpsol there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "decision_polytope.h"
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

DecisionPolytope polytope_of(const LpModel& model) {
  DecisionPolytope polytope;
  std::string refusal;
  EXPECT_TRUE(build_decision_polytope(model, polytope, refusal)) << refusal;
  return polytope;
}

// The objective c as glpsol's coefficients, and glpsol's point in space.
std::vector<double> coefficients(Point3 c) { return {c.x, c.y, c.z}; }
Point3 point_of(const GlpkAnswer& answer) { return {answer.x[0], answer.x[1], answer.x[2]}; }

bool near(Point3 p, Point3 q) { return magnitude(p - q) <= 1e-7 * (1.0 + magnitude(p)); }

std::string show(const std::vector<Point3>& points) {
  std::ostringstream text;
  text.precision(12);
  for (const Point3& p : points) text << " (" << p.x << ", " << p.y << ", " << p.z << ")";
  return text.str();
}

std::vector<Point3> points_of(const std::vector<SolidCorner>& corners) {
  std::vector<Point3> points;
  for (const SolidCorner& corner : corners) points.push_back(corner.at);
  return points;
}

// An objective that the corner alone optimises: the sum of the outward
// normals of every plane through it (an "=" row adds nothing).
Point3 corner_objective(const DecisionPolytope& polytope, const SolidCorner& corner) {
  Point3 sum;
  for (int p : corner.planes) {
    const BoundingPlane& bounding = polytope.planes[p];
    if (bounding.relation == '<') sum = sum + bounding.plane.normal;
    if (bounding.relation == '>') sum = sum - bounding.plane.normal;
  }
  return sum;
}

struct PolytopeCase {
  const char* name;
  const char* text;
  PolytopeKind kind;
  bool unbounded;
  std::vector<Point3> corners;  // in any order
  int edges;                    // of the cut shape
  int faces;
  ObjectiveEnd end;  // of objective row 1
  double value;      // its optimal value
  // How many corners each objective row finds optimal: 1 a corner, 2 an edge, more a face.
  std::vector<size_t> optimal_corners;
};

const PolytopeCase kCases[] = {
    {"cube",
     "Cube\nmax x1 + x2 + x3;\nmax x1 + x2;\nmax x3;\ns.t.\nx1 < 1;\nx2 < 1;\nx3 < 1;\nend\n",
     PolytopeKind::kSolid,
     false,
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
     12,
     6,
     ObjectiveEnd::kOptimal,
     3,
     {1, 2, 4}},
    {"simplex",
     "Simplex\nmax x1 + 2x2 + 3x3;\ns.t.\nx1 + x2 + x3 < 1;\nend\n",
     PolytopeKind::kSolid,
     false,
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
     6,
     4,
     ObjectiveEnd::kOptimal,
     3,
     {1}},
    // A square pyramid: four planes meet at its apex, five at the origin.
    {"four_planes_at_a_corner",
     "Pyramid\nmax 0x1 + 0x2 + x3;\ns.t.\n-2x1 + x3 < 0;\n-2x2 + x3 < 0;\n2x1 + x3 < 2;\n2x2 + x3 "
     "< 2;\nend\n",
     PolytopeKind::kSolid,
     false,
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5, 0.5, 1}},
     8,
     5,
     ObjectiveEnd::kOptimal,
     1,
     {1}},
    // Open along x2 and along x1 = x2; the second row's minimum is a corner.
    {"unbounded",
     "Open\nmax x1 + x2 + x3;\nmin x1 + x2 + x3;\ns.t.\nx1 - x2 < 1;\nx3 < 2;\nend\n",
     PolytopeKind::kSolid,
     true,
     {{0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {1, 0, 2}},
     15,
     7,
     ObjectiveEnd::kUnbounded,
     0,
     {0, 1}},
    {"equality_row",
     "Plane\nmax x1 + 2x2;\ns.t.\nx1 + x2 + x3 = 1;\nx1 < 0.5;\nend\n",
     PolytopeKind::kPolygon,
     false,
     {{0, 0, 1}, {0, 1, 0}, {0.5, 0, 0.5}, {0.5, 0.5, 0}},
     4,
     1,
     ObjectiveEnd::kOptimal,
     2,
     {1}},
    {"two_equality_rows",
     "Line\nmin 0x1 + 0x2 + x3;\ns.t.\nx1 + x2 + x3 = 4;\nx1 - x2 = 0;\nend\n",
     PolytopeKind::kSegment,
     false,
     {{0, 0, 4}, {2, 2, 0}},
     1,
     0,
     ObjectiveEnd::kOptimal,
     0,
     {1}},
    {"infeasible",
     "Empty\nmax x1;\ns.t.\nx1 + x2 + x3 < 1;\nx1 + x2 + x3 > 2;\nend\n",
     PolytopeKind::kEmpty,
     false,
     {},
     0,
     0,
     ObjectiveEnd::kInfeasible,
     0,
     {0}},
    // x1 free between -1 and 2: a prism over the triangle x2 + x3 <= 2.
    {"free_variable",
     "Prism\nmax - x1 + x2 + 2x3;\ns.t.\nx1 < 2;\nx1 > -1;\nx2 + x3 < 2;\nunrst x1 end\n",
     PolytopeKind::kSolid,
     false,
     {{-1, 0, 0}, {-1, 2, 0}, {-1, 0, 2}, {2, 0, 0}, {2, 2, 0}, {2, 0, 2}},
     9,
     5,
     ObjectiveEnd::kOptimal,
     5,
     {1}},
};

class Polytope : public ::testing::TestWithParam<PolytopeCase> {};

TEST_P(Polytope, CornersEdgesFacesAndOptimaAgreeWithGlpsol) {
  const PolytopeCase& c = GetParam();
  const LpModel model = model_of(c.text);
  const DecisionPolytope polytope = polytope_of(model);
  EXPECT_EQ(polytope.kind, c.kind);
  EXPECT_EQ(polytope.unbounded, c.unbounded);
  EXPECT_FALSE(polytope.beyond_limit);
  const std::vector<Point3> corners = points_of(polytope.corners);
  ASSERT_EQ(corners.size(), c.corners.size()) << show(corners);
  for (const Point3& expected : c.corners) {
    const bool found = std::any_of(corners.begin(), corners.end(),
                                   [expected](Point3 p) { return near(p, expected); });
    EXPECT_TRUE(found) << show({expected}) << " not in" << show(corners);
  }
  for (const SolidCorner& corner : polytope.corners) {
    EXPECT_TRUE(is_feasible(polytope, corner.at));
    EXPECT_GE(corner.planes.size(), 3u) << show({corner.at});
  }

  // The cut shape: bounded, the polytope itself; its faces lie on their
  // planes, its edges join corners of a common face.
  const SolidShape& shape = polytope.shape;
  EXPECT_EQ(static_cast<int>(shape.edges.size()), c.edges);
  EXPECT_EQ(static_cast<int>(shape.faces.size()), c.faces);
  if (!c.unbounded) {
    EXPECT_EQ(shape.corners.size(), polytope.corners.size());
    for (const SolidCorner& corner : shape.corners) EXPECT_GE(corner.corner, 0);
    for (const SolidEdge& edge : shape.edges) EXPECT_FALSE(edge.cut);
    for (const SolidFace& face : shape.faces) EXPECT_FALSE(face.cut);
  }
  for (const SolidCorner& corner : shape.corners) {
    EXPECT_TRUE(is_feasible(polytope, corner.at)) << show({corner.at});
    if (corner.corner >= 0) {
      EXPECT_TRUE(near(polytope.corners[corner.corner].at, corner.at));
    }
  }
  for (const SolidFace& face : shape.faces) {
    for (int k : face.corners) {
      const std::vector<int>& planes = shape.corners[k].planes;
      EXPECT_NE(std::find(planes.begin(), planes.end(), face.plane), planes.end());
    }
  }

  ASSERT_EQ(polytope.objectives.size(), c.optimal_corners.size());
  const SolidObjective& objective = polytope.objectives[0];
  EXPECT_EQ(objective.end, c.end);
  if (c.end == ObjectiveEnd::kOptimal) {
    EXPECT_NEAR(objective.value, c.value, 1e-9 * (1 + std::fabs(c.value)));
  }
  for (size_t r = 0; r < c.optimal_corners.size(); ++r) {
    EXPECT_EQ(polytope.objectives[r].optimal_corners.size(), c.optimal_corners[r])
        << "objective " << r + 1;
  }

  if (!glpsol_available()) GTEST_SKIP() << "glpsol is not installed";
  for (const SolidCorner& corner : polytope.corners) {
    const GlpkAnswer answer =
        glpsol_maximise(model, coefficients(corner_objective(polytope, corner)));
    EXPECT_EQ(answer.status, "optimal");
    EXPECT_TRUE(near(point_of(answer), corner.at))
        << "glpsol" << show({point_of(answer)}) << " for corner" << show({corner.at});
  }
  for (const SolidObjective& row : polytope.objectives) {
    const double sign = row.kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
    const GlpkAnswer answer = glpsol_maximise(model, coefficients(sign * row.cost));
    EXPECT_EQ(answer.status, glpsol_status(row.end)) << "objective " << row.number;
    if (row.end == ObjectiveEnd::kOptimal) {
      EXPECT_NEAR(sign * row.value, answer.value, 1e-7 * (1 + std::fabs(answer.value)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, Polytope, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The corner where four planes meet names all four rows; the origin five planes.
TEST(Polytope, DegenerateCornerNamesEveryPlane) {
  const DecisionPolytope polytope = polytope_of(model_of(kCases[2].text));
  const auto apex =
      std::find_if(polytope.corners.begin(), polytope.corners.end(), [](const SolidCorner& c) {
        return near(c.at, {0.5, 0.5, 1});
      });
  ASSERT_NE(apex, polytope.corners.end());
  EXPECT_EQ(apex->planes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(polytope.corners[0].planes.size(), 5u);  // the origin comes first
  EXPECT_EQ(polytope.planes[0].equation, "-2x1 + x3 = 0");
  EXPECT_EQ(polytope.planes[4].label, "x1 >= 0");
}

// An unbounded polytope is cut to its box, which holds every corner and a
// stretch of every ray; the cut faces and edges say so, and the objective
// grows along the open side.
TEST(Polytope, UnboundedPolytopeIsCutToItsBox) {
  const DecisionPolytope polytope = polytope_of(model_of(kCases[3].text));
  ASSERT_TRUE(polytope.unbounded);
  // The directions without end: along x2, and along x1 = x2.
  const double half = std::sqrt(0.5);
  std::vector<Point3> expected = {{0, 1, 0}, {half, half, 0}};
  ASSERT_EQ(polytope.rays.size(), expected.size()) << show(polytope.rays);
  for (const Point3& ray : expected) {
    EXPECT_TRUE(std::any_of(polytope.rays.begin(), polytope.rays.end(), [ray](Point3 r) {
      return near(r, ray);
    })) << show({ray});
  }
  for (const SolidCorner& corner : polytope.corners) {
    EXPECT_TRUE(polytope.box.contains(corner.at));
    for (const Point3& ray : polytope.rays) {
      EXPECT_TRUE(polytope.box.contains(corner.at + 1.0 * ray));
    }
  }
  const SolidShape& shape = polytope.shape;
  EXPECT_EQ(std::count_if(shape.faces.begin(), shape.faces.end(),
                          [](const SolidFace& f) { return f.cut; }),
            2);  // the far sides at high x1 and high x2
  EXPECT_GT(std::count_if(shape.edges.begin(), shape.edges.end(),
                          [](const SolidEdge& e) { return e.cut; }),
            0);
  const SolidObjective& grows = polytope.objectives[0];
  EXPECT_EQ(grows.end, ObjectiveEnd::kUnbounded);
  EXPECT_GT(dot(grows.growth, grows.improvement), 0.0);
  const SolidObjective& least = polytope.objectives[1];
  EXPECT_TRUE(near(least.optimum, {0, 0, 0}));
}

// Three variables only; a row of zeros that never holds empties the
// polytope; with every variable free and one row the polytope is a
// half-space, drawn cut to its working cube.
TEST(Polytope, RefusalsAndDegenerateRows) {
  DecisionPolytope polytope;
  std::string refusal;
  EXPECT_FALSE(build_decision_polytope(model_of("Two\nmax x1 + x2;\ns.t.\nx1 + x2 < 4;\nend\n"),
                                       polytope, refusal));
  EXPECT_EQ(refusal,
            "The graphical method draws models of two or three variables; this model has 2.");

  const DecisionPolytope never =
      polytope_of(model_of("Never\nmax x1;\ns.t.\n0x1 + 0x2 + 0x3 > 1;\nx1 + x2 + x3 < 1;\nend\n"));
  EXPECT_EQ(never.kind, PolytopeKind::kEmpty);
  EXPECT_EQ(never.objectives[0].end, ObjectiveEnd::kInfeasible);

  const DecisionPolytope half =
      polytope_of(model_of("Half\nmax x1 + x2 + x3;\nmin x3;\ns.t.\n"
                           "x3 > 1;\nunrst x1 x2 x3 end\n"));
  EXPECT_EQ(half.kind, PolytopeKind::kSolid);
  EXPECT_TRUE(half.unbounded);
  EXPECT_TRUE(half.corners.empty());
  EXPECT_EQ(half.shape.corners.size(), 8u);
  EXPECT_EQ(half.objectives[0].end, ObjectiveEnd::kUnbounded);
  EXPECT_EQ(half.objectives[1].end, ObjectiveEnd::kOptimal);
  EXPECT_NEAR(half.objectives[1].value, 1.0, 1e-12);
  EXPECT_TRUE(half.objectives[1].optimal_without_end);
}

// The view box holds the polytope's box, the optima and the extra points,
// and is never flat, even for a polygon lying in a coordinate plane.
TEST(Polytope, ViewBoxHoldsEverythingAndIsNeverFlat) {
  const DecisionPolytope flat =
      polytope_of(model_of("Flat\nmax x1 + x2;\ns.t.\nx3 = 0;\nx1 + x2 < 2;\nend\n"));
  EXPECT_EQ(flat.kind, PolytopeKind::kPolygon);
  const Box3 box = solid_view_box(flat, {{-1, 5, 0}});
  EXPECT_TRUE(box.contains({-1, 5, 0}));
  for (const SolidCorner& corner : flat.corners) EXPECT_TRUE(box.contains(corner.at));
  EXPECT_GT(box.high.z - box.low.z, 0.05 * (box.high.y - box.low.y));
}

// Random small models: every corner feasible, and the optimum glpsol's.
TEST(Polytope, RandomModelsAgreeWithGlpsol) {
  if (!glpsol_available()) GTEST_SKIP() << "glpsol is not installed";
  std::mt19937 random(29);
  std::uniform_int_distribution<int> coefficient(-4, 4);
  std::uniform_int_distribution<int> rows(1, 6);
  const char relations[] = "<<<>=";
  for (int count = 0; count < 30; ++count) {
    auto terms = [&] {
      std::string text;
      for (int j = 1; j <= 3; ++j) {
        const int a = coefficient(random);
        text += (a < 0 ? " - " : " + ") + std::to_string(std::abs(a)) + "x" + std::to_string(j);
      }
      return text;
    };
    std::ostringstream text;
    text << "Random\n" << (count % 2 ? "max" : "min") << terms() << ";\ns.t.\n";
    const int m = rows(random);
    for (int i = 0; i < m; ++i) {
      const int rhs = coefficient(random) + 3;
      text << terms() << " " << relations[random() % 5] << (rhs < 0 ? " -" : " ") << std::abs(rhs)
           << ";\n";
    }
    text << "x1 + x2 + x3 < 9;\n" << (count % 3 == 0 ? "unrst x2 end\n" : "end\n");
    SCOPED_TRACE(text.str());
    const LpModel model = model_of(text.str());
    const DecisionPolytope polytope = polytope_of(model);
    for (const SolidCorner& corner : polytope.corners) {
      EXPECT_TRUE(is_feasible(polytope, corner.at));
      const GlpkAnswer answer =
          glpsol_maximise(model, coefficients(corner_objective(polytope, corner)));
      EXPECT_TRUE(answer.status == "optimal" && near(point_of(answer), corner.at))
          << answer.status << show({point_of(answer)}) << " for corner" << show({corner.at});
    }
    const SolidObjective& row = polytope.objectives[0];
    const double sign = row.kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
    const GlpkAnswer answer = glpsol_maximise(model, coefficients(sign * row.cost));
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

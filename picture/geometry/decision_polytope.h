// The graphical method for a model of three variables: the planes of its
// rows and sign conditions, the feasible polytope with its corners, edges and
// faces, the directions in which it runs without end, each objective's
// optimum, and the polytope cut to a box for drawing.
#pragma once

#include <string>
#include <vector>

#include "decision_space.h"
#include "lp_model.h"

// A point or direction in the coordinates of variables 1, 2 and 3.
struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline Point3 operator+(Point3 p, Point3 q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
inline Point3 operator-(Point3 p, Point3 q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
inline Point3 operator*(double s, Point3 p) { return {s * p.x, s * p.y, s * p.z}; }
inline double dot(Point3 p, Point3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
inline Point3 cross(Point3 p, Point3 q) {
  return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
// The largest of |x|, |y|, |z|.
double magnitude(Point3 p);
// p scaled to length 1; (0, 0, 0) when p is.
Point3 unit(Point3 p);
// True when two points coincide within a tolerance relative to their size.
bool same_point(Point3 p, Point3 q);

// The plane normal . p = offset with a normal of length 1.
struct Plane {
  Point3 normal;
  double offset = 0.0;
};

// An axis-parallel box [low.x, high.x] x [low.y, high.y] x [low.z, high.z].
struct Box3 {
  Point3 low;
  Point3 high;
  bool contains(Point3 p) const {
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z &&
           p.z <= high.z;
  }
};

// One bounding plane of the polytope: a constraint row or a sign condition.
struct BoundingPlane {
  int row = 0;       // constraint row 1..m; 0 for a sign condition
  int variable = 0;  // sign condition: 1, 2 or 3; 0 for a row
  char relation = '<';
  Plane plane;           // as the row states it, scaled to a unit normal
  std::string label;     // "G  1", or "x1 >= 0"
  std::string equation;  // "x1 + 2x2 + 3x3 = 6", or "x1 = 0"
};

// A corner: where three or more planes meet. `planes` are every plane
// through it, as indices into the list the corner was found from.
struct SolidCorner {
  Point3 at;
  std::vector<int> planes;
  int corner = -1;  // of a cut shape: its index in DecisionPolytope::corners, -1 if the box made it
};

struct SolidEdge {
  int from = 0;  // indices into the corners of the same shape
  int to = 0;
  bool cut = false;  // lies on a side of the box, not on the model's planes
};

struct SolidFace {
  int plane = 0;             // the plane it lies on (a model plane, or a side of the box)
  std::vector<int> corners;  // the face's corners in order round it
  bool cut = false;          // a side of the box
};

// A convex body as corners, edges and faces. Its planes are the model's
// planes followed by the six sides of the box it was cut to.
struct SolidShape {
  std::vector<SolidCorner> corners;
  std::vector<SolidEdge> edges;
  std::vector<SolidFace> faces;
};

enum class PolytopeKind { kEmpty, kPoint, kSegment, kPolygon, kSolid };

// What the picture shows of one objective row.
struct SolidObjective {
  int number = 1;  // objective row 1..k
  ObjectiveSense kind = ObjectiveSense::kMaximise;
  Point3 cost;         // the coefficients of the three variables
  Point3 improvement;  // unit direction in which the objective gets better; 0 when constant
  ObjectiveEnd end = ObjectiveEnd::kOptimal;
  Point3 optimum;                    // kOptimal, kConstant: a best point
  double value = 0.0;                // the objective there, in the sign of the model
  std::vector<int> optimal_corners;  // every corner at that value: 2 an edge, 3 or more a face
  bool optimal_without_end = false;  // the optimal set also runs without end
  Point3 growth;                     // kUnbounded: the direction in which it grows without end
  double value_at(Point3 p) const { return dot(cost, p); }
};

struct DecisionPolytope {
  std::string names[3];  // the variables' names
  bool free[3] = {false, false, false};
  std::vector<BoundingPlane> planes;  // the constraint rows in order, then the sign conditions
  std::vector<ConstantRow> constant_rows;
  PolytopeKind kind = PolytopeKind::kEmpty;
  bool unbounded = false;     // runs without end in some direction
  bool beyond_limit = false;  // some corner lies past kCoordinateLimit and is left out
  // The corners, by x, then y, then z; `planes` index DecisionPolytope::planes.
  std::vector<SolidCorner> corners;
  // The directions in which the polytope runs without end (unit vectors),
  // empty for a bounded one.
  std::vector<Point3> rays;
  Box3 box;          // holds every corner with room, and a stretch of every ray
  SolidShape shape;  // the polytope cut to `box`; bounded, the polytope itself
  std::vector<SolidObjective> objectives;  // objective rows 1..k
};

// With more planes than this the polytope is not drawn: its corners are
// found among every three planes.
constexpr int kPolytopePlaneLimit = 120;

// Builds the picture of `model` (as read; row 0 is not used). Returns false
// with `refusal` set when the model has not exactly three variables or too
// many rows to draw.
bool build_decision_polytope(const LpModel& model, DecisionPolytope& polytope,
                             std::string& refusal);

// "x1 + 2x2 - 3x3 = 6": the plane with the variables' names, coefficients of
// 1 and 0 left out, four decimals at most.
std::string plane_equation_text(Point3 coefficients, double offset, const std::string names[3]);

// True when `p` satisfies every row and sign condition, within the tolerance
// of the corner computation.
bool is_feasible(const DecisionPolytope& polytope, Point3 p);

// The box holding `polytope.box` (for an empty polytope, each plane's point
// nearest the origin), the origin, the optima and `extra` points (e.g. the
// basic solutions of a simplex path), never flat in any direction.
Box3 solid_view_box(const DecisionPolytope& polytope, const std::vector<Point3>& extra = {});

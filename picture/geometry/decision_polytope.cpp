// The feasible polytope of a three-variable model: corners, edges, faces, rays and optima.
#include "decision_polytope.h"

#include <algorithm>
#include <cmath>

#include "row_text.h"

namespace {

constexpr double kRelativeTolerance = 1e-9;

// A half-space normal . p <= offset (kBelow), >= offset (kAbove) or the plane
// itself (kOn).
enum class Side { kBelow, kAbove, kOn };

struct HalfSpace {
  Plane plane;
  Side side = Side::kBelow;
};

// The side a row's relation allows.
Side side_of_relation(char relation) {
  return relation == '<' ? Side::kBelow : relation == '>' ? Side::kAbove : Side::kOn;
}

// How far off a plane a point may lie and still count as on it: relative to the numbers involved.
double plane_tolerance(const Plane& plane, Point3 p) {
  return kRelativeTolerance * (1.0 + std::fabs(plane.offset) + magnitude(p));
}

// True when `p` lies in the half-space, within plane_tolerance.
bool satisfies(const HalfSpace& half, Point3 p) {
  const double s = dot(half.plane.normal, p) - half.plane.offset;
  const double tolerance = plane_tolerance(half.plane, p);
  if (half.side != Side::kAbove && s > tolerance) return false;
  if (half.side != Side::kBelow && s < -tolerance) return false;
  return true;
}

// True when `p` lies on the plane, within plane_tolerance.
bool on_plane(const Plane& plane, Point3 p) {
  return std::fabs(dot(plane.normal, p) - plane.offset) <= plane_tolerance(plane, p);
}

// The point where three planes meet; false when their normals are dependent.
bool meet(const Plane& a, const Plane& b, const Plane& c, Point3& point) {
  const Point3 bc = cross(b.normal, c.normal);
  const double det = dot(a.normal, bc);
  if (std::fabs(det) <= 1e-12) return false;
  point = (1.0 / det) * (a.offset * bc + b.offset * cross(c.normal, a.normal) +
                         c.offset * cross(a.normal, b.normal));
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// The number of independent directions among `vectors` (0 to 3).
int rank_of(const std::vector<Point3>& vectors) {
  std::vector<Point3> basis;
  for (Point3 v : vectors) {
    const double size = magnitude(v);
    if (!(size > 0.0)) continue;
    v = (1.0 / size) * v;
    for (const Point3& b : basis) v = v - dot(v, b) * b;
    if (std::sqrt(dot(v, v)) > 1e-9) basis.push_back(unit(v));
    if (basis.size() == 3) break;
  }
  return static_cast<int>(basis.size());
}

// The dimension of the smallest flat holding `points` (-1 when there are none).
int affine_dimension(const std::vector<Point3>& points) {
  if (points.empty()) return -1;
  std::vector<Point3> spans;
  double scale = 1.0;
  for (const Point3& p : points) scale = std::max(scale, magnitude(p));
  for (const Point3& p : points) {
    const Point3 d = p - points[0];
    if (magnitude(d) > 1e-9 * scale) spans.push_back(d);
  }
  return rank_of(spans);
}

// Every point where three of `table` meet and which lies in all of them,
// each once with every plane through it.
std::vector<SolidCorner> vertices_of(const std::vector<HalfSpace>& table) {
  std::vector<SolidCorner> found;
  const int count = static_cast<int>(table.size());
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (rank_of({table[i].plane.normal, table[j].plane.normal}) < 2) continue;
      for (int k = j + 1; k < count; ++k) {
        Point3 at;
        if (!meet(table[i].plane, table[j].plane, table[k].plane, at)) continue;
        if (magnitude(at) > kCoordinateLimit) continue;
        const bool known = std::any_of(found.begin(), found.end(),
                                       [at](const SolidCorner& c) { return same_point(c.at, at); });
        if (known) continue;
        bool inside = true;
        for (int h = 0; h < count && inside; ++h) inside = satisfies(table[h], at);
        if (!inside) continue;
        SolidCorner corner;
        corner.at = at;
        for (int h = 0; h < count; ++h) {
          if (on_plane(table[h].plane, at)) corner.planes.push_back(h);
        }
        found.push_back(corner);
      }
    }
  }
  return found;
}

// The half-spaces of the model's planes; with `through_origin` each moved to
// pass through the origin, for the recession cone.
std::vector<HalfSpace> model_half_spaces(const std::vector<BoundingPlane>& planes,
                                         bool through_origin) {
  std::vector<HalfSpace> table;
  for (const BoundingPlane& bounding : planes) {
    HalfSpace half{bounding.plane, side_of_relation(bounding.relation)};
    if (through_origin) half.plane.offset = 0.0;
    table.push_back(half);
  }
  return table;
}

// The six sides of `box`: low x, high x, low y, high y, low z, high z.
void add_box_sides(const Box3& box, std::vector<HalfSpace>& table) {
  table.push_back({{{1, 0, 0}, box.low.x}, Side::kAbove});
  table.push_back({{{1, 0, 0}, box.high.x}, Side::kBelow});
  table.push_back({{{0, 1, 0}, box.low.y}, Side::kAbove});
  table.push_back({{{0, 1, 0}, box.high.y}, Side::kBelow});
  table.push_back({{{0, 0, 1}, box.low.z}, Side::kAbove});
  table.push_back({{{0, 0, 1}, box.high.z}, Side::kBelow});
}

// The corners of `shape` listed in `indices`, ordered round their centre in
// the plane with normal `normal`.
void order_round(const SolidShape& shape, Point3 normal, std::vector<int>& indices) {
  Point3 centre;
  for (int k : indices) centre = centre + (1.0 / indices.size()) * shape.corners[k].at;
  Point3 u;
  for (int k : indices) {
    const Point3 d = shape.corners[k].at - centre;
    if (dot(d, d) > dot(u, u)) u = d;
  }
  u = unit(u);
  const Point3 w = cross(unit(normal), u);
  std::vector<std::pair<double, int>> angles;
  for (int k : indices) {
    const Point3 d = shape.corners[k].at - centre;
    angles.push_back({std::atan2(dot(d, w), dot(d, u)), k});
  }
  std::sort(angles.begin(), angles.end());
  indices.clear();
  for (const auto& angle : angles) indices.push_back(angle.second);
}

// The faces and edges of a shape whose corners are known; `model_planes` of
// `table` are the model's, the rest the sides of the box.
void join_corners(SolidShape& shape, const std::vector<HalfSpace>& table, int model_planes) {
  std::vector<Point3> points;
  for (const SolidCorner& corner : shape.corners) points.push_back(corner.at);
  const int dimension = affine_dimension(points);
  auto add_edge = [&shape, model_planes](int from, int to) {
    for (const SolidEdge& edge : shape.edges) {
      if ((edge.from == from && edge.to == to) || (edge.from == to && edge.to == from)) return;
    }
    SolidEdge edge{from, to, false};
    for (int p : shape.corners[from].planes) {
      if (p < model_planes) continue;
      const std::vector<int>& other = shape.corners[to].planes;
      edge.cut = edge.cut || std::find(other.begin(), other.end(), p) != other.end();
    }
    shape.edges.push_back(edge);
  };
  if (dimension == 1) {
    // The two corners farthest apart.
    int first = 0;
    int second = 1;
    double widest = -1.0;
    for (size_t i = 0; i < points.size(); ++i) {
      for (size_t j = i + 1; j < points.size(); ++j) {
        const Point3 d = points[i] - points[j];
        if (dot(d, d) > widest) {
          widest = dot(d, d);
          first = static_cast<int>(i);
          second = static_cast<int>(j);
        }
      }
    }
    add_edge(first, second);
    return;
  }
  if (dimension == 2) {
    // One face, in the plane of the widest two spans from the first corner.
    SolidFace face;
    Point3 normal;
    for (size_t j = 1; j < points.size(); ++j) {
      for (size_t k = j + 1; k < points.size(); ++k) {
        const Point3 n = cross(points[j] - points[0], points[k] - points[0]);
        if (dot(n, n) > dot(normal, normal)) normal = n;
      }
    }
    face.plane = -1;
    for (int p = 0; p < static_cast<int>(table.size()) && face.plane < 0; ++p) {
      const bool holds_all =
          std::all_of(shape.corners.begin(), shape.corners.end(), [&](const SolidCorner& c) {
            return std::find(c.planes.begin(), c.planes.end(), p) != c.planes.end();
          });
      if (holds_all) face.plane = p;
    }
    for (int k = 0; k < static_cast<int>(points.size()); ++k) face.corners.push_back(k);
    order_round(shape, normal, face.corners);
    face.cut = face.plane >= model_planes;
    shape.faces.push_back(face);
  } else if (dimension == 3) {
    std::vector<std::vector<int>> seen;
    for (int p = 0; p < static_cast<int>(table.size()); ++p) {
      SolidFace face;
      face.plane = p;
      std::vector<Point3> on;
      for (int k = 0; k < static_cast<int>(shape.corners.size()); ++k) {
        const std::vector<int>& planes = shape.corners[k].planes;
        if (std::find(planes.begin(), planes.end(), p) == planes.end()) continue;
        face.corners.push_back(k);
        on.push_back(shape.corners[k].at);
      }
      if (face.corners.size() < 3 || affine_dimension(on) != 2) continue;
      if (std::find(seen.begin(), seen.end(), face.corners) != seen.end()) continue;
      seen.push_back(face.corners);
      order_round(shape, table[p].plane.normal, face.corners);
      face.cut = p >= model_planes;
      shape.faces.push_back(face);
    }
  } else {
    return;
  }
  for (const SolidFace& face : shape.faces) {
    for (size_t k = 0; k < face.corners.size(); ++k) {
      add_edge(face.corners[k], face.corners[(k + 1) % face.corners.size()]);
    }
  }
}

// The smallest box holding `points`.
Box3 box_of(const std::vector<Point3>& points) {
  Box3 box{{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}};
  for (const Point3& p : points) {
    box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
    box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
  }
  return box;
}

// The longest side of `box`.
double extent_of(const Box3& box) {
  return std::max({box.high.x - box.low.x, box.high.y - box.low.y, box.high.z - box.low.z});
}

// `box` grown on every side by `margin` of its largest side, and by one
// unit (or half its distance from the origin) when it is a single point.
Box3 grown(const Box3& box, double margin) {
  double room = margin * extent_of(box);
  if (!(room > 0.0)) room = std::max(1.0, 0.5 * std::max(magnitude(box.low), magnitude(box.high)));
  return {box.low - Point3{room, room, room}, box.high + Point3{room, room, room}};
}

// Half the side of a cube about the origin that holds every point where
// three planes meet, and every plane's point nearest the origin.
double working_radius(const std::vector<BoundingPlane>& planes) {
  double radius = 1.0;
  for (const BoundingPlane& bounding : planes) {
    radius = std::max(radius, std::fabs(bounding.plane.offset));
  }
  const int count = static_cast<int>(planes.size());
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      for (int k = j + 1; k < count; ++k) {
        Point3 at;
        if (meet(planes[i].plane, planes[j].plane, planes[k].plane, at) &&
            magnitude(at) <= kCoordinateLimit) {
          radius = std::max(radius, magnitude(at));
        }
      }
    }
  }
  return 2.0 * std::min(radius, kCoordinateLimit);
}

// The corners, the rays, the box, the cut shape and the kind.
void build_body(DecisionPolytope& polytope) {
  for (const ConstantRow& row : polytope.constant_rows) {
    if (!row.holds) return;
  }
  const std::vector<HalfSpace> model = model_half_spaces(polytope.planes, false);
  const int model_planes = static_cast<int>(model.size());
  polytope.corners = vertices_of(model);
  std::sort(polytope.corners.begin(), polytope.corners.end(),
            [](const SolidCorner& p, const SolidCorner& q) {
              if (p.at.x != q.at.x) return p.at.x < q.at.x;
              if (p.at.y != q.at.y) return p.at.y < q.at.y;
              return p.at.z < q.at.z;
            });

  // The recession cone cut to the cube [-1, 1]^3: its corners off the origin
  // on an edge of the cone (two independent model planes through them) are
  // the rays; a cone without such edges (it holds a line) gives all its corners.
  std::vector<HalfSpace> cone = model_half_spaces(polytope.planes, true);
  add_box_sides({{-1, -1, -1}, {1, 1, 1}}, cone);
  std::vector<Point3> edge_rays;
  std::vector<Point3> other_rays;
  for (const SolidCorner& corner : vertices_of(cone)) {
    if (magnitude(corner.at) <= 1e-9) continue;
    std::vector<Point3> normals;
    for (int p : corner.planes) {
      if (p < model_planes) normals.push_back(cone[p].plane.normal);
    }
    (rank_of(normals) >= 2 ? edge_rays : other_rays).push_back(unit(corner.at));
  }
  polytope.rays = edge_rays.empty() ? other_rays : edge_rays;
  polytope.unbounded = !polytope.rays.empty();

  // A point where three planes meet beyond the limit may be a corner left out.
  polytope.beyond_limit = false;
  const int count = model_planes;
  for (int i = 0; i < count && !polytope.beyond_limit; ++i) {
    for (int j = i + 1; j < count && !polytope.beyond_limit; ++j) {
      for (int k = j + 1; k < count && !polytope.beyond_limit; ++k) {
        Point3 at;
        if (!meet(model[i].plane, model[j].plane, model[k].plane, at) ||
            magnitude(at) <= kCoordinateLimit) {
          continue;
        }
        polytope.beyond_limit = std::all_of(model.begin(), model.end(),
                                            [at](const HalfSpace& h) { return satisfies(h, at); });
      }
    }
  }

  // The box: the corners and the origin when it is near, and a stretch of
  // every ray from every corner; without corners, the working cube.
  std::vector<Point3> points;
  for (const SolidCorner& corner : polytope.corners) points.push_back(corner.at);
  Box3 box;
  if (points.empty()) {
    const double radius = working_radius(polytope.planes);
    box = {{-radius, -radius, -radius}, {radius, radius, radius}};
  } else {
    box = box_of(points);
    const double extent = extent_of(box);
    const double distance =
        std::max({box.low.x, box.low.y, box.low.z, -box.high.x, -box.high.y, -box.high.z, 0.0});
    if (distance <= 2.0 * extent || extent == 0.0) {
      points.push_back({0, 0, 0});
      box = box_of(points);
    }
    if (polytope.unbounded) {
      double stretch = extent_of(box);
      if (!(stretch > 0.0)) stretch = std::max(1.0, magnitude(points[0]));
      const size_t bases = points.size();
      for (size_t b = 0; b < bases; ++b) {
        for (const Point3& ray : polytope.rays) points.push_back(points[b] + stretch * ray);
      }
      box = box_of(points);
    }
    box = grown(box, 0.1);
  }
  polytope.box = box;

  std::vector<HalfSpace> cut = model;
  add_box_sides(box, cut);
  polytope.shape.corners = vertices_of(cut);
  for (SolidCorner& corner : polytope.shape.corners) {
    const bool on_box = std::any_of(corner.planes.begin(), corner.planes.end(),
                                    [model_planes](int p) { return p >= model_planes; });
    for (size_t k = 0; k < polytope.corners.size() && !on_box; ++k) {
      if (same_point(polytope.corners[k].at, corner.at)) corner.corner = static_cast<int>(k);
    }
  }
  join_corners(polytope.shape, cut, model_planes);

  std::vector<Point3> shape_points;
  for (const SolidCorner& corner : polytope.shape.corners) shape_points.push_back(corner.at);
  const int dimension = affine_dimension(shape_points);
  const PolytopeKind kinds[] = {PolytopeKind::kEmpty, PolytopeKind::kPoint, PolytopeKind::kSegment,
                                PolytopeKind::kPolygon, PolytopeKind::kSolid};
  polytope.kind = kinds[dimension + 1];
  if (polytope.kind == PolytopeKind::kEmpty) {
    polytope.corners.clear();
    polytope.rays.clear();
    polytope.unbounded = false;
  }
}

void solve_objective(const DecisionPolytope& polytope, SolidObjective& objective) {
  if (polytope.kind == PolytopeKind::kEmpty) {
    objective.end = ObjectiveEnd::kInfeasible;
    return;
  }
  const Point3 d = objective.improvement;
  const std::vector<SolidCorner>& corners = polytope.corners;
  if (magnitude(d) == 0.0) {
    objective.end = ObjectiveEnd::kConstant;
    objective.optimum = corners.empty() ? polytope.shape.corners[0].at : corners[0].at;
    for (size_t k = 0; k < corners.size(); ++k) {
      objective.optimal_corners.push_back(static_cast<int>(k));
    }
    objective.optimal_without_end = polytope.unbounded;
    return;
  }
  // Unbounded when some direction of the recession cone improves it; it
  // grows along the ray best aligned with d, or d itself when d is a ray.
  double best_growth = 1e-9;
  for (const Point3& ray : polytope.rays) {
    if (dot(ray, d) > best_growth) {
      best_growth = dot(ray, d);
      objective.growth = ray;
      objective.end = ObjectiveEnd::kUnbounded;
    }
  }
  if (objective.end == ObjectiveEnd::kUnbounded) {
    bool along_d = true;
    for (const BoundingPlane& bounding : polytope.planes) {
      const double s = dot(bounding.plane.normal, d);
      if ((bounding.relation != '>' && s > 1e-12) || (bounding.relation != '<' && s < -1e-12)) {
        along_d = false;
      }
    }
    if (along_d) objective.growth = d;
    return;
  }
  objective.end = ObjectiveEnd::kOptimal;
  for (const Point3& ray : polytope.rays) {
    if (std::fabs(dot(ray, d)) <= 1e-9) objective.optimal_without_end = true;
  }
  if (corners.empty()) {
    // Without corners the best point of the cut shape nearest the origin is shown.
    double best = -HUGE_VAL;
    for (const SolidCorner& corner : polytope.shape.corners)
      best = std::max(best, dot(corner.at, d));
    double nearest = HUGE_VAL;
    for (const SolidCorner& corner : polytope.shape.corners) {
      const double tolerance = 1e-9 * (1.0 + std::fabs(best) + magnitude(corner.at));
      if (dot(corner.at, d) >= best - tolerance && magnitude(corner.at) < nearest) {
        nearest = magnitude(corner.at);
        objective.optimum = corner.at;
      }
    }
    objective.optimal_without_end = true;
  } else {
    double best = -HUGE_VAL;
    for (const SolidCorner& corner : corners) best = std::max(best, dot(corner.at, d));
    for (size_t k = 0; k < corners.size(); ++k) {
      const Point3 p = corners[k].at;
      if (dot(p, d) >= best - 1e-9 * (1.0 + std::fabs(best) + magnitude(p))) {
        if (objective.optimal_corners.empty()) objective.optimum = p;
        objective.optimal_corners.push_back(static_cast<int>(k));
      }
    }
  }
  objective.value = objective.value_at(objective.optimum);
}

}  // namespace

double magnitude(Point3 p) { return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}); }

Point3 unit(Point3 p) {
  const double length = std::sqrt(dot(p, p));
  if (!(length > 0.0) || !std::isfinite(length)) return {0.0, 0.0, 0.0};
  return (1.0 / length) * p;
}

bool same_point(Point3 p, Point3 q) {
  const double scale = 1.0 + std::max(magnitude(p), magnitude(q));
  return magnitude(p - q) <= kRelativeTolerance * scale;
}

bool build_decision_polytope(const LpModel& model, DecisionPolytope& polytope,
                             std::string& refusal) {
  polytope = DecisionPolytope();
  if (model.var_count != 3) {
    refusal = "The graphical method draws models of two or three variables; this model has " +
              std::to_string(model.var_count) + ".";
    return false;
  }
  if (model.constraint_count + 3 > kPolytopePlaneLimit) {
    refusal = "The graphical method draws three variables with at most " +
              std::to_string(kPolytopePlaneLimit - 3) + " rows; this model has " +
              std::to_string(model.constraint_count) + ".";
    return false;
  }
  for (int j = 0; j < 3; ++j) polytope.names[j] = model.var_name[j + 1];
  for (int f = 1; f <= model.unrestricted_count; ++f) {
    const int j = model.unrestricted[f];
    if (j >= 1 && j <= 3) polytope.free[j - 1] = true;
  }
  const int m = model.constraint_count;
  for (int i = 1; i <= m; ++i) {
    const double* row = model.matrix[i];
    const Point3 coefficients{row[1], row[2], row[3]};
    BoundingPlane bounding;
    bounding.row = i;
    bounding.relation = model.relation[i];
    bounding.label = geometry_row_label(i);
    bounding.equation = plane_equation_text(coefficients, row[0], polytope.names);
    const double norm = std::sqrt(dot(coefficients, coefficients));
    if (!(norm > 0.0) || !std::isfinite(norm) || !std::isfinite(row[0])) {
      polytope.constant_rows.push_back({i, constant_row_holds(bounding.relation, row[0])});
      continue;
    }
    bounding.plane = {(1.0 / norm) * coefficients, row[0] / norm};
    polytope.planes.push_back(bounding);
  }
  for (int j = 0; j < 3; ++j) {
    if (polytope.free[j]) continue;
    BoundingPlane sign_condition;
    sign_condition.variable = j + 1;
    sign_condition.relation = '>';
    sign_condition.plane.normal = {j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0, j == 2 ? 1.0 : 0.0};
    sign_condition.label = polytope.names[j] + " >= 0";
    sign_condition.equation = polytope.names[j] + " = 0";
    polytope.planes.push_back(sign_condition);
  }
  build_body(polytope);

  for (int r = 1; r <= model.objective_count; ++r) {
    const double* row = model.matrix[m + r];
    SolidObjective objective;
    objective.number = r;
    objective.kind = model.objective_kind[r] == ObjectiveSense::kMaximise
                         ? ObjectiveSense::kMaximise
                         : ObjectiveSense::kMinimise;
    objective.cost = {row[1], row[2], row[3]};
    const double sign = objective.kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
    objective.improvement = unit(sign * objective.cost);
    solve_objective(polytope, objective);
    polytope.objectives.push_back(objective);
  }
  return true;
}

std::string plane_equation_text(Point3 coefficients, double offset, const std::string names[3]) {
  const double values[3] = {coefficients.x, coefficients.y, coefficients.z};
  return linear_equation_text(values, names, 3, offset);
}

bool is_feasible(const DecisionPolytope& polytope, Point3 p) {
  for (const ConstantRow& row : polytope.constant_rows) {
    if (!row.holds) return false;
  }
  for (const BoundingPlane& bounding : polytope.planes) {
    if (!satisfies({bounding.plane, side_of_relation(bounding.relation)}, p)) return false;
  }
  return true;
}

Box3 solid_view_box(const DecisionPolytope& polytope, const std::vector<Point3>& extra) {
  std::vector<Point3> points;
  if (polytope.kind != PolytopeKind::kEmpty) {
    points.push_back(polytope.box.low);
    points.push_back(polytope.box.high);
  } else {
    // Show why: where each plane passes nearest the origin.
    for (const BoundingPlane& bounding : polytope.planes) {
      points.push_back(bounding.plane.offset * bounding.plane.normal);
    }
  }
  for (const SolidObjective& objective : polytope.objectives) {
    if (objective.end == ObjectiveEnd::kOptimal) points.push_back(objective.optimum);
  }
  for (const Point3& p : extra) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
        magnitude(p) <= kCoordinateLimit) {
      points.push_back(p);
    }
  }
  points.push_back({0, 0, 0});
  Box3 box = box_of(points);
  // Never flat: a side shorter than a tenth of the longest grows to it.
  const double extent = std::max(extent_of(box), 1.0);
  auto widen = [extent](double& low, double& high) {
    if (high - low >= 0.1 * extent) return;
    const double middle = 0.5 * (low + high);
    low = middle - 0.05 * extent;
    high = middle + 0.05 * extent;
  };
  widen(box.low.x, box.high.x);
  widen(box.low.y, box.high.y);
  widen(box.low.z, box.high.z);
  return box;
}

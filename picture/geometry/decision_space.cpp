// The feasible region of a two-variable model, its corners, its objectives' optima and its view.
#include "decision_space.h"

#include <algorithm>
#include <cmath>

#include "row_text.h"

namespace {

double magnitude(Point2 p) { return std::max(std::fabs(p.x), std::fabs(p.y)); }

Point2 unit(Point2 p) {
  const double length = std::hypot(p.x, p.y);
  if (!(length > 0.0) || !std::isfinite(length)) return {0.0, 0.0};
  return {p.x / length, p.y / length};
}

double dot(Point2 p, Point2 q) { return p.x * q.x + p.y * q.y; }

Line negated(const Line& line) { return {-line.a, -line.b, -line.c}; }

// The half-planes of the boundary lines in the form a x + b y <= c: entry 2k
// is line k as its relation allows (an "=" row: its "<=" half), entry 2k + 1
// the opposite half, used by "=" rows only. With `through_origin` every line
// is moved to pass through the origin, for the recession cone.
std::vector<Line> half_planes(const std::vector<BoundaryLine>& lines, bool through_origin) {
  std::vector<Line> table;
  table.reserve(2 * lines.size() + 8);
  for (const BoundaryLine& boundary : lines) {
    Line line = boundary.line;
    if (through_origin) line.c = 0.0;
    table.push_back(boundary.relation == '>' ? negated(line) : line);
    table.push_back(negated(table.back()));
  }
  return table;
}

// Cuts `box` down to the half-planes of every boundary line.
ClipPolygon clip_to_lines(const std::vector<BoundaryLine>& lines, std::vector<Line>& table,
                          const Box& box) {
  ClipPolygon polygon = box_polygon(box, table);
  for (size_t k = 0; k < lines.size() && !polygon.vertices.empty(); ++k) {
    clip_polygon(polygon, table, static_cast<int>(2 * k));
    if (lines[k].relation == '=') clip_polygon(polygon, table, static_cast<int>(2 * k + 1));
  }
  return polygon;
}

// Half the side of the working box: twice the farthest point where two lines
// meet, or where a line passes nearest the origin. Crossings beyond
// kCoordinateLimit are left out, and so noted.
double working_radius(const std::vector<BoundaryLine>& lines, bool& beyond_limit) {
  double radius = 1.0;
  for (const BoundaryLine& line : lines) radius = std::max(radius, std::fabs(line.line.c));
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t j = i + 1; j < lines.size(); ++j) {
      Point2 p;
      if (!intersect(lines[i].line, lines[j].line, p)) continue;
      const double far = magnitude(p);
      if (far > kCoordinateLimit) {
        beyond_limit = true;
      } else {
        radius = std::max(radius, far);
      }
    }
  }
  return 2.0 * std::min(radius, kCoordinateLimit);
}

// The corners of a region whose outline stays inside the working box: a
// point, the two ends of a segment, or a polygon.
void classify_bounded(Region& region) {
  const std::vector<Point2>& corners = region.corners;
  if (corners.size() == 1) {
    region.kind = RegionKind::kPoint;
    return;
  }
  double area = 0.0;
  double scale = 0.0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Point2 p = corners[i];
    const Point2 q = corners[(i + 1) % corners.size()];
    area += p.x * q.y - q.x * p.y;
    scale = std::max(scale, magnitude(p));
  }
  if (corners.size() >= 3 && std::fabs(area) > 1e-9 * (1.0 + scale) * (1.0 + scale)) {
    region.kind = RegionKind::kPolygon;
    return;
  }
  // Collinear: keep the two points farthest apart.
  size_t first = 0;
  size_t second = 1;
  double widest = -1.0;
  for (size_t i = 0; i < corners.size(); ++i) {
    for (size_t j = i + 1; j < corners.size(); ++j) {
      const double d = std::hypot(corners[i].x - corners[j].x, corners[i].y - corners[j].y);
      if (d > widest) {
        widest = d;
        first = i;
        second = j;
      }
    }
  }
  region.kind = RegionKind::kSegment;
  region.corners = {corners[first], corners[second]};
  region.corner_lines = {region.corner_lines[first], region.corner_lines[second]};
}

void build_region(DecisionSpace& space) {
  Region& region = space.region;
  const std::vector<BoundaryLine>& lines = space.lines;
  for (const ConstantRow& row : space.constant_rows) {
    if (!row.holds) {
      region.kind = RegionKind::kEmpty;
      return;
    }
  }
  bool beyond_limit = false;
  const double radius = working_radius(lines, beyond_limit);
  region.clip_lines = half_planes(lines, false);
  const int model_lines = static_cast<int>(region.clip_lines.size());
  region.outline = clip_to_lines(lines, region.clip_lines, {-radius, -radius, radius, radius});
  if (region.outline.vertices.empty()) {
    region.kind = RegionKind::kEmpty;
    return;
  }
  bool reaches_box = false;
  for (const ClipPolygon::Vertex& vertex : region.outline.vertices) {
    if (vertex.made_by[0] >= model_lines || vertex.made_by[1] >= model_lines) {
      reaches_box = true;
      continue;
    }
    region.corners.push_back(vertex.at);
    region.corner_lines.push_back({vertex.made_by[0] / 2, vertex.made_by[1] / 2});
  }

  // The recession cone: the same half-planes through the origin, cut to [-1, 1]^2.
  std::vector<Line> cone_table = half_planes(lines, true);
  const ClipPolygon cone = clip_to_lines(lines, cone_table, {-1.0, -1.0, 1.0, 1.0});
  for (const ClipPolygon::Vertex& vertex : cone.vertices) {
    if (magnitude(vertex.at) <= 1e-9) continue;
    region.rays.push_back(unit(vertex.at));
  }

  if (!region.rays.empty()) {
    region.kind = RegionKind::kUnbounded;
  } else if (reaches_box || region.corners.empty()) {
    // Bounded, yet a corner lies past the limit of what is drawn.
    region.kind = RegionKind::kUnbounded;
    region.beyond_limit = true;
  } else {
    classify_bounded(region);
  }
  region.beyond_limit = region.beyond_limit || (beyond_limit && reaches_box);
}

// The point of the region nearest the origin among the origin and its
// projections on the boundary lines; the origin when none is feasible.
Point2 point_near_origin(const DecisionSpace& space) {
  Point2 best{0.0, 0.0};
  if (is_feasible(space, best)) return best;
  double nearest = HUGE_VAL;
  for (const BoundaryLine& line : space.lines) {
    const Point2 p{line.line.a * line.line.c, line.line.b * line.line.c};
    const double d = std::hypot(p.x, p.y);
    if (d < nearest && is_feasible(space, p)) {
      nearest = d;
      best = p;
    }
  }
  return best;
}

// True when every boundary line lets the direction d pass: d is a direction
// of the recession cone.
bool in_cone(const DecisionSpace& space, Point2 d) {
  for (const BoundaryLine& boundary : space.lines) {
    const double s = boundary.line.a * d.x + boundary.line.b * d.y;
    if ((boundary.relation != '>' && s > 1e-12) || (boundary.relation != '<' && s < -1e-12)) {
      return false;
    }
  }
  return true;
}

void solve_objective(const DecisionSpace& space, ObjectiveLine& objective) {
  const Region& region = space.region;
  if (region.kind == RegionKind::kEmpty) {
    objective.end = ObjectiveEnd::kInfeasible;
    return;
  }
  const Point2 d = objective.improvement;
  if (d.x == 0.0 && d.y == 0.0) {
    objective.end = ObjectiveEnd::kConstant;
    objective.optimum = region.corners.empty() ? point_near_origin(space) : region.corners[0];
    objective.value = 0.0;
    for (size_t i = 0; i < region.corners.size(); ++i) {
      objective.optimal_corners.push_back(static_cast<int>(i));
    }
    return;
  }
  // Unbounded when some direction of the recession cone improves the
  // objective; it grows fastest along the cone direction nearest to d.
  double best_growth = 1e-9;
  for (const Point2& ray : region.rays) {
    if (dot(ray, d) > best_growth) {
      best_growth = dot(ray, d);
      objective.growth = ray;
      objective.end = ObjectiveEnd::kUnbounded;
    }
  }
  if (objective.end == ObjectiveEnd::kUnbounded) {
    if (in_cone(space, d)) objective.growth = d;
    return;
  }
  objective.end = ObjectiveEnd::kOptimal;
  if (region.corners.empty()) {
    // A strip or half-plane whose sides run along the objective's lines: the
    // whole side is optimal; the point shown is its point nearest the origin.
    double best = -HUGE_VAL;
    for (const ClipPolygon::Vertex& vertex : region.outline.vertices) {
      best = std::max(best, dot(vertex.at, d));
    }
    objective.optimum = {best * d.x, best * d.y};
  } else {
    double best = -HUGE_VAL;
    for (const Point2& corner : region.corners) best = std::max(best, dot(corner, d));
    for (size_t i = 0; i < region.corners.size(); ++i) {
      const Point2 p = region.corners[i];
      if (dot(p, d) >= best - 1e-9 * (1.0 + std::fabs(best) + magnitude(p))) {
        if (objective.optimal_corners.empty()) objective.optimum = p;
        objective.optimal_corners.push_back(static_cast<int>(i));
      }
    }
  }
  objective.value = objective.value_at(objective.optimum);
}

Box box_of(const std::vector<Point2>& points) {
  Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const Point2& p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

}  // namespace

bool build_decision_space(const LpModel& model, DecisionSpace& space, std::string& refusal) {
  space = DecisionSpace();
  if (model.var_count != 2) {
    refusal = "The graphical method draws models of two variables; this model has " +
              std::to_string(model.var_count) + ".";
    return false;
  }
  space.x_name = model.var_name[1];
  space.y_name = model.var_name[2];
  for (int f = 1; f <= model.unrestricted_count; ++f) {
    if (model.unrestricted[f] == 1) space.x_free = true;
    if (model.unrestricted[f] == 2) space.y_free = true;
  }
  const int m = model.constraint_count;
  for (int i = 1; i <= m; ++i) {
    const double* row = model.matrix[i];
    BoundaryLine boundary;
    boundary.row = i;
    boundary.relation = model.relation[i];
    boundary.label = geometry_row_label(i);
    boundary.equation = equation_text(row[1], row[2], row[0], space.x_name, space.y_name);
    if (!make_line(row[1], row[2], row[0], boundary.line)) {
      space.constant_rows.push_back({i, constant_row_holds(boundary.relation, row[0])});
      continue;
    }
    const double sign = boundary.relation == '<' ? -1.0 : boundary.relation == '>' ? 1.0 : 0.0;
    boundary.allowed_side = {sign * boundary.line.a, sign * boundary.line.b};
    space.lines.push_back(boundary);
  }
  for (int variable = 1; variable <= 2; ++variable) {
    if (variable == 1 ? space.x_free : space.y_free) continue;
    BoundaryLine sign_condition;
    sign_condition.variable = variable;
    sign_condition.relation = '>';
    sign_condition.line = variable == 1 ? Line{1.0, 0.0, 0.0} : Line{0.0, 1.0, 0.0};
    sign_condition.allowed_side = {sign_condition.line.a, sign_condition.line.b};
    sign_condition.label = model.var_name[variable] + " >= 0";
    sign_condition.equation = model.var_name[variable] + " = 0";
    space.lines.push_back(sign_condition);
  }
  build_region(space);

  for (int r = 1; r <= model.objective_count; ++r) {
    const double* row = model.matrix[m + r];
    ObjectiveLine objective;
    objective.number = r;
    objective.kind = model.objective_kind[r] == ObjectiveSense::kMaximise
                         ? ObjectiveSense::kMaximise
                         : ObjectiveSense::kMinimise;
    objective.c1 = row[1];
    objective.c2 = row[2];
    const double sign = objective.kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
    objective.improvement = unit({sign * row[1], sign * row[2]});
    solve_objective(space, objective);
    space.objectives.push_back(objective);
  }
  return true;
}

bool is_feasible(const DecisionSpace& space, Point2 p) {
  for (const ConstantRow& row : space.constant_rows) {
    if (!row.holds) return false;
  }
  for (const BoundaryLine& boundary : space.lines) {
    const double s = side_of(boundary.line, p);
    const double tolerance = side_tolerance(boundary.line, p);
    if (boundary.relation != '>' && s > tolerance) return false;
    if (boundary.relation != '<' && s < -tolerance) return false;
  }
  return true;
}

Box bounding_box(const DecisionSpace& space, const std::vector<Point2>& extra) {
  const Region& region = space.region;
  std::vector<Point2> points = region.corners;
  for (const ObjectiveLine& objective : space.objectives) {
    if (objective.end == ObjectiveEnd::kOptimal) points.push_back(objective.optimum);
  }
  for (const Point2& p : extra) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && magnitude(p) <= kCoordinateLimit) {
      points.push_back(p);
    }
  }
  if (region.kind == RegionKind::kEmpty) {
    // Show why: where the lines meet, or where they pass nearest the origin.
    for (size_t i = 0; i < space.lines.size(); ++i) {
      const Line& line = space.lines[i].line;
      points.push_back({line.a * line.c, line.b * line.c});
      for (size_t j = i + 1; j < space.lines.size(); ++j) {
        Point2 p;
        if (intersect(line, space.lines[j].line, p) && magnitude(p) <= kCoordinateLimit) {
          points.push_back(p);
        }
      }
    }
  }
  std::vector<Point2> bases = region.corners;
  if (region.kind == RegionKind::kUnbounded && bases.empty()) {
    // A strip or half-plane: its sides where they pass nearest the origin.
    bases.push_back(point_near_origin(space));
    for (const BoundaryLine& boundary : space.lines) {
      const Point2 p{boundary.line.a * boundary.line.c, boundary.line.b * boundary.line.c};
      if (is_feasible(space, p)) bases.push_back(p);
    }
    points.insert(points.end(), bases.begin(), bases.end());
  }
  if (points.empty()) points.push_back({0.0, 0.0});
  Box box = box_of(points);

  // The origin, when it is near enough not to squeeze the picture.
  const double extent = std::max(box.width(), box.height());
  const double distance = std::max({box.x0, -box.x1, box.y0, -box.y1, 0.0});
  if (distance <= 2.0 * extent || extent == 0.0) {
    points.push_back({0.0, 0.0});
    box = box_of(points);
  }

  // A stretch of every direction without end, as long as the box is wide.
  if (region.kind == RegionKind::kUnbounded && !region.rays.empty()) {
    double stretch = std::max(box.width(), box.height());
    if (stretch == 0.0) stretch = std::max(1.0, magnitude(bases[0]));
    for (const Point2& base : bases) {
      for (const Point2& ray : region.rays) {
        points.push_back({base.x + stretch * ray.x, base.y + stretch * ray.y});
      }
    }
    box = box_of(points);
  }

  // Never flat: a zero side takes the other side's length, or one unit.
  const double width = box.width();
  const double height = box.height();
  const double size = std::max({width, height, 1e-300});
  const bool flat_x = width <= 1e-9 * size;
  const bool flat_y = height <= 1e-9 * size;
  if (flat_x || flat_y) {
    const Point2 middle{0.5 * (box.x0 + box.x1), 0.5 * (box.y0 + box.y1)};
    const double side = flat_x && flat_y ? std::max(1.0, 0.5 * magnitude(middle)) : size;
    if (flat_x) {
      box.x0 = middle.x - 0.5 * side;
      box.x1 = middle.x + 0.5 * side;
    }
    if (flat_y) {
      box.y0 = middle.y - 0.5 * side;
      box.y1 = middle.y + 0.5 * side;
    }
  }
  return box;
}

Box with_margins(const Box& box, double margin) {
  const double dx = margin * box.width();
  const double dy = margin * box.height();
  return {box.x0 - dx, box.y0 - dy, box.x1 + dx, box.y1 + dy};
}

std::vector<Point2> region_in_view(const DecisionSpace& space, const Box& view) {
  std::vector<Point2> shown;
  const Region& region = space.region;
  if (region.kind == RegionKind::kEmpty) return shown;
  ClipPolygon polygon = region.outline;
  std::vector<Line> table = region.clip_lines;
  for (const Line& side : box_lines(view)) {
    table.push_back(side);
    clip_polygon(polygon, table, static_cast<int>(table.size()) - 1);
  }
  for (const ClipPolygon::Vertex& vertex : polygon.vertices) shown.push_back(vertex.at);
  return shown;
}

std::vector<double> objective_levels(const ObjectiveLine& objective, const Box& view, int count) {
  std::vector<double> levels;
  const Point2 d = objective.improvement;
  if (d.x == 0.0 && d.y == 0.0) return levels;
  // u = d . p; the model's value is sign |c| u.
  const double length = std::hypot(objective.c1, objective.c2);
  const double sign = objective.kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  double low = HUGE_VAL;
  double high = -HUGE_VAL;
  for (const Point2& corner : {Point2{view.x0, view.y0}, Point2{view.x1, view.y0},
                               Point2{view.x0, view.y1}, Point2{view.x1, view.y1}}) {
    low = std::min(low, dot(corner, d));
    high = std::max(high, dot(corner, d));
  }
  if (objective.end == ObjectiveEnd::kOptimal) {
    // Steps of a round size in the objective's own units.
    const double best = dot(objective.optimum, d);
    const double span = std::max(best - low, 0.25 * (high - low));
    const double step = nice_step(length * span, count + 1) / length;
    for (int k = 0; k <= count; ++k) levels.push_back(sign * length * (best - k * step));
  } else if (objective.end == ObjectiveEnd::kUnbounded) {
    // Round values spread over the view.
    const double step = nice_step(length * (high - low), count + 1);
    const double first = std::ceil(length * low / step) * step;
    for (int k = 0; k <= count + 2 && first + k * step <= length * high; ++k) {
      levels.push_back(sign * (first + k * step));
    }
  }
  return levels;
}

double nice_step(double span, int count) {
  const double raw = span / count;
  if (!(raw > 0.0) || !std::isfinite(raw)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  return (fraction < 1.5 ? 1.0 : fraction < 3.5 ? 2.0 : fraction < 7.5 ? 5.0 : 10.0) * power;
}

bool level_line(const ObjectiveLine& objective, double value, Line& line) {
  return make_line(objective.c1, objective.c2, value, line);
}

std::string equation_text(double a, double b, double c, const std::string& x_name,
                          const std::string& y_name) {
  const double values[2] = {a, b};
  const std::string names[2] = {x_name, y_name};
  return linear_equation_text(values, names, 2, c);
}

std::vector<CornerPoint> corner_points(const DecisionSpace& space) {
  const int count = static_cast<int>(space.lines.size());
  // Where two lines meet: every pair while they are few, else the region's corners.
  std::vector<Point2> candidates;
  if (count <= kEveryMeetingLimit) {
    for (int i = 0; i < count; ++i) {
      for (int j = i + 1; j < count; ++j) {
        Point2 at;
        if (!intersect(space.lines[i].line, space.lines[j].line, at)) continue;
        if (magnitude(at) <= kCoordinateLimit) candidates.push_back(at);
      }
    }
  } else {
    candidates = space.region.corners;
  }
  std::vector<CornerPoint> points;
  for (const Point2& at : candidates) {
    const bool known = std::any_of(points.begin(), points.end(), [at](const CornerPoint& point) {
      return same_point(point.at, at);
    });
    if (known) continue;
    CornerPoint point{at, {}, false};
    for (int k = 0; k < count; ++k) {
      const Line& line = space.lines[k].line;
      if (std::fabs(side_of(line, at)) <= side_tolerance(line, at)) point.lines.push_back(k);
    }
    points.push_back(point);
  }
  for (CornerPoint& point : points) point.feasible = is_feasible(space, point.at);
  // The region's corners in its order, then the rest by x and y.
  auto rank = [&space](const CornerPoint& point) {
    const std::vector<Point2>& corners = space.region.corners;
    for (size_t k = 0; k < corners.size(); ++k) {
      if (point.feasible && same_point(corners[k], point.at)) return static_cast<int>(k);
    }
    return point.feasible ? static_cast<int>(corners.size()) : static_cast<int>(corners.size()) + 1;
  };
  std::stable_sort(points.begin(), points.end(),
                   [&rank](const CornerPoint& p, const CornerPoint& q) {
                     const int rp = rank(p);
                     const int rq = rank(q);
                     if (rp != rq) return rp < rq;
                     if (p.at.x != q.at.x) return p.at.x < q.at.x;
                     return p.at.y < q.at.y;
                   });
  return points;
}

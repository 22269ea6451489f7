// Node regions, integer points and the half-planes of bounds and cuts.
#include "integer_geometry.h"

#include <cmath>

// Turns branch bounds and cuts into half-planes a x + b y <= c and applies them to a region that
// is already built, either by clipping a copy of its outline or by testing integer points one at a
// time. The space itself is only read, so it can serve several sets of half-planes.
Line bound_half_plane(const AxisBound& bound) {
  const double sign = bound.up ? -1.0 : 1.0;
  Line line;
  line.a = bound.axis == 0 ? sign : 0.0;
  line.b = bound.axis == 1 ? sign : 0.0;
  line.c = sign * bound.value;
  return line;
}

bool at_least_half_plane(double a, double b, double c, Line& half_plane) {
  return make_line(-a, -b, -c, half_plane);
}

std::vector<Point2> cut_region(const DecisionSpace& space, const std::vector<Line>& half_planes) {
  std::vector<Point2> vertices;
  const Region& region = space.region;
  if (region.kind == RegionKind::kEmpty) return vertices;
  ClipPolygon polygon = region.outline;
  // The outline's vertices and edges hold indices into this table, so a new half-plane goes on the
  // end, where it shifts none of them.
  std::vector<Line> table = region.clip_lines;
  for (const Line& half_plane : half_planes) {
    table.push_back(half_plane);
    clip_polygon(polygon, table, static_cast<int>(table.size()) - 1);
  }
  for (const ClipPolygon::Vertex& vertex : polygon.vertices) vertices.push_back(vertex.at);
  return vertices;
}

std::vector<Point2> integer_points(const DecisionSpace& space, const std::vector<Line>& half_planes,
                                   const Box& box) {
  std::vector<Point2> points;
  const double x0 = std::ceil(box.x0);
  const double x1 = std::floor(box.x1);
  const double y0 = std::ceil(box.y0);
  const double y1 = std::floor(box.y1);
  if (x1 < x0 || y1 < y0) return points;
  // Counted in double, before the loops, so that a huge box cannot overflow an int. A box with x
  // from 0.4 to 3.7 and y from 0 to 2 gives 3 * 3 = 9.
  if ((x1 - x0 + 1.0) * (y1 - y0 + 1.0) > kIntegerPointLimit) return points;
  for (double x = x0; x <= x1; x += 1.0) {
    for (double y = y0; y <= y1; y += 1.0) {
      const Point2 p{x, y};
      if (!is_feasible(space, p)) continue;
      bool inside = true;
      for (const Line& half_plane : half_planes) inside = inside && within(half_plane, p);
      if (inside) points.push_back(p);
    }
  }
  return points;
}

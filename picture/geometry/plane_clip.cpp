// Clipping of convex polygons and lines by half-planes and boxes.
#include "plane_clip.h"

#include <algorithm>
#include <cmath>

namespace {

// Multiplied by one plus the size of the numbers compared: about 1e-9 near the origin, about 1e-3
// at coordinates of 1e6.
constexpr double kRelativeTolerance = 1e-9;

double magnitude(Point2 p) { return std::max(std::fabs(p.x), std::fabs(p.y)); }

}  // namespace

bool make_line(double a, double b, double c, Line& line) {
  const double norm = std::hypot(a, b);
  if (!(norm > 0.0) || !std::isfinite(norm) || !std::isfinite(c)) return false;
  // 3x + 4y = 10 has norm 5 and becomes 0.6x + 0.8y = 2. The divisor is positive, so <= keeps its
  // direction.
  line.a = a / norm;
  line.b = b / norm;
  line.c = c / norm;
  return true;
}

double side_tolerance(const Line& line, Point2 p) {
  return kRelativeTolerance * (1.0 + std::fabs(line.c) + magnitude(p));
}

bool intersect(const Line& first, const Line& second, Point2& point) {
  // Cramer's rule; with unit normals the determinant is the sine of the angle.
  const double det = first.a * second.b - first.b * second.a;
  // An absolute bound works only because the normals have length 1; with coefficients of 1e-8 even
  // perpendicular lines would give 1e-16 and pass for parallel.
  if (std::fabs(det) <= 1e-14) return false;
  point.x = (first.c * second.b - first.b * second.c) / det;
  point.y = (first.a * second.c - first.c * second.a) / det;
  return std::isfinite(point.x) && std::isfinite(point.y);
}

bool same_point(Point2 p, Point2 q) {
  const double scale = 1.0 + std::max(magnitude(p), magnitude(q));
  return std::fabs(p.x - q.x) <= kRelativeTolerance * scale &&
         std::fabs(p.y - q.y) <= kRelativeTolerance * scale;
}

std::vector<Line> box_lines(const Box& box) {
  // box_polygon relies on this order: side i is the edge that leaves its corner i.
  return {{0.0, -1.0, -box.y0}, {1.0, 0.0, box.x1}, {0.0, 1.0, box.y1}, {-1.0, 0.0, -box.x0}};
}

ClipPolygon box_polygon(const Box& box, std::vector<Line>& lines) {
  const int first = static_cast<int>(lines.size());
  for (const Line& side : box_lines(box)) lines.push_back(side);
  const Point2 corners[4] = {
      {box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  ClipPolygon polygon;
  for (int i = 0; i < 4; ++i) {
    ClipPolygon::Vertex vertex;
    vertex.at = corners[i];
    // The offset `first` skips lines the caller already had. Corner 0, bottom left, is made by
    // first + 3 (left) and first + 0 (bottom).
    vertex.made_by[0] = first + (i + 3) % 4;
    vertex.made_by[1] = first + i;
    vertex.edge = first + i;
    polygon.vertices.push_back(vertex);
  }
  return polygon;
}

void clip_polygon(ClipPolygon& polygon, const std::vector<Line>& lines, int index) {
  const Line& cut = lines[index];
  const std::vector<ClipPolygon::Vertex>& in = polygon.vertices;
  const size_t count = in.size();
  if (count == 0) return;
  std::vector<char> inside(count);
  std::vector<double> side(count);
  bool all_inside = true;
  for (size_t i = 0; i < count; ++i) {
    side[i] = side_of(cut, in[i].at);
    // A vertex within tolerance counts as inside, so a cut that merely touches a corner changes
    // nothing and the corner keeps the lines it was made by.
    inside[i] = side[i] <= side_tolerance(cut, in[i].at);
    all_inside = all_inside && inside[i];
  }
  if (all_inside) return;

  // Where the edge from vertex i to vertex i + 1 crosses the cut.
  auto crossing = [&](size_t i, size_t next) {
    ClipPolygon::Vertex vertex;
    vertex.made_by[0] = in[i].edge;
    vertex.made_by[1] = index;
    if (!intersect(lines[in[i].edge], cut, vertex.at)) {
      // Nearly parallel: the point along the edge where the side changes sign.
      const double t = side[i] / (side[i] - side[next]);
      vertex.at.x = in[i].at.x + t * (in[next].at.x - in[i].at.x);
      vertex.at.y = in[i].at.y + t * (in[next].at.y - in[i].at.y);
    }
    return vertex;
  };

  std::vector<ClipPolygon::Vertex> out;
  // At least one vertex is dropped from here on, and a convex outline gains at most two.
  out.reserve(count + 1);
  for (size_t i = 0; i < count; ++i) {
    const size_t next = (i + 1) % count;
    if (inside[i]) out.push_back(in[i]);
    if (inside[i] && !inside[next]) {
      ClipPolygon::Vertex exit = crossing(i, next);
      // From the exit the outline follows the cut; from the entry it carries on along the old
      // edge.
      exit.edge = index;
      out.push_back(exit);
    } else if (!inside[i] && inside[next]) {
      ClipPolygon::Vertex entry = crossing(i, next);
      entry.edge = in[i].edge;
      out.push_back(entry);
    }
  }

  // Zero-length edges go: of two coinciding vertices the one made by the
  // caller's own lines (the lower indices) is kept.
  std::vector<ClipPolygon::Vertex> merged;
  for (const ClipPolygon::Vertex& vertex : out) {
    if (!merged.empty() && same_point(merged.back().at, vertex.at)) {
      ClipPolygon::Vertex& kept = merged.back();
      const int kept_worst = std::max(kept.made_by[0], kept.made_by[1]);
      const int new_worst = std::max(vertex.made_by[0], vertex.made_by[1]);
      const int edge = vertex.edge;
      if (new_worst < kept_worst) {
        kept.at = vertex.at;
        kept.made_by[0] = vertex.made_by[0];
        kept.made_by[1] = vertex.made_by[1];
      }
      // The edge between the two vertices has no length, so the later one's outgoing edge is the
      // one that leads on, whichever position is kept. A cut segment depends on this: its exit and
      // entry are the same point.
      kept.edge = edge;
      continue;
    }
    merged.push_back(vertex);
  }
  // The outline is a ring, so its last vertex can coincide with its first. The front's edge
  // already leads to the next vertex and stays. The size test leaves one vertex, so a single point
  // survives.
  while (merged.size() > 1 && same_point(merged.front().at, merged.back().at)) {
    ClipPolygon::Vertex& front = merged.front();
    const ClipPolygon::Vertex& back = merged.back();
    if (std::max(back.made_by[0], back.made_by[1]) < std::max(front.made_by[0], front.made_by[1])) {
      front.at = back.at;
      front.made_by[0] = back.made_by[0];
      front.made_by[1] = back.made_by[1];
    }
    merged.pop_back();
  }
  // `in` refers to these vertices, so they are replaced only after the last read.
  polygon.vertices = std::move(merged);
}

bool clip_line(const Line& line, const Box& box, Point2& from, Point2& to) {
  // The line as p(t) = base + t (-b, a), base its point nearest the origin.
  const Point2 base{line.a * line.c, line.b * line.c};
  const double dx = -line.b;
  const double dy = line.a;
  // [low, high] is the range of t still inside the box, narrowed by one axis at a time. For x = 2
  // in the box [0, 4] x [0, 3], x only passes its check and y gives t from 0 to 3.
  double low = -HUGE_VAL;
  double high = HUGE_VAL;
  auto limit = [&](double start, double direction, double lo, double hi) {
    // A coordinate that does not change along the line is in range everywhere or nowhere, and
    // dividing by its direction would be meaningless.
    if (std::fabs(direction) < 1e-300) return start >= lo && start <= hi;
    double t0 = (lo - start) / direction;
    double t1 = (hi - start) / direction;
    if (t0 > t1) std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
    return true;
  };
  if (!limit(base.x, dx, box.x0, box.x1) || !limit(base.y, dy, box.y0, box.y1)) return false;
  // low > high means the line is within the x range and the y range at different places only, so
  // it passes the box by a corner.
  if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high)) return false;
  from = {base.x + low * dx, base.y + low * dy};
  to = {base.x + high * dx, base.y + high * dy};
  return true;
}

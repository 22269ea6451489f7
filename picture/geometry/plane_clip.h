// Lines and half-planes in the plane, and the clipping of a convex polygon by them.
#pragma once

#include <vector>

struct Point2 {
  double x = 0.0;
  double y = 0.0;
};

// An axis-parallel rectangle [x0, x1] x [y0, y1].
struct Box {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  bool contains(Point2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The line a x + b y = c with (a, b) of length 1.
struct Line {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};

// The line a x + b y = c scaled to a unit normal; false when a = b = 0.
bool make_line(double a, double b, double c, Line& line);

// a x + b y - c: the signed distance of `p` from the line.
inline double side_of(const Line& line, Point2 p) { return line.a * p.x + line.b * p.y - line.c; }

// How far off a line a point may lie and still count as on it: relative to
// the size of the numbers involved.
double side_tolerance(const Line& line, Point2 p);

// True when the point lies in a x + b y <= c, within side_tolerance.
inline bool within(const Line& line, Point2 p) {
  return side_of(line, p) <= side_tolerance(line, p);
}

// The point where two lines meet; false when they are parallel (or so close
// to it that the point is not defined in double precision).
bool intersect(const Line& first, const Line& second, Point2& point);

// True when two points coincide within a tolerance relative to their size.
bool same_point(Point2 p, Point2 q);

// A convex polygon (possibly degenerate: a segment or a single point, or
// empty) as its vertices in counter-clockwise order. Every vertex remembers
// the two lines it was made from, as indices into the caller's list of lines,
// and edge[i], the line the edge from vertex i to vertex i + 1 lies on.
struct ClipPolygon {
  struct Vertex {
    Point2 at;
    int made_by[2] = {-1, -1};
    int edge = -1;
  };
  std::vector<Vertex> vertices;
};

// The four sides of `box` as half-planes a x + b y <= c: bottom, right, top, left.
std::vector<Line> box_lines(const Box& box);

// The rectangle `box` as a polygon; its sides, box_lines(box), are appended
// to `lines` by this call.
ClipPolygon box_polygon(const Box& box, std::vector<Line>& lines);

// Cuts `polygon` down to the half-plane lines[index] (a x + b y <= c). New
// vertices are computed from the two lines that meet there, never by
// interpolating between far points, so a corner keeps full precision
// whatever the size of the rest of the polygon.
void clip_polygon(ClipPolygon& polygon, const std::vector<Line>& lines, int index);

// The piece of `line` inside `box`; false when the line misses it.
bool clip_line(const Line& line, const Box& box, Point2& from, Point2& to);

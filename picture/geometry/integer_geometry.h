// The geometry of the integer picture: the region of a node or of the cuts
// so far (the relaxation's region cut by more half-planes), the points with
// integer coordinates in it, and the half-plane of a branch's bound.
#pragma once

#include <vector>

#include "decision_space.h"

// A bound a branch adds on one of the picture's two variables: v <= value,
// or v >= value when `up`.
struct AxisBound {
  int axis = 0;  // 0: the x axis, 1: the y axis
  bool up = false;
  double value = 0.0;
};

// The bound as a half-plane a x + b y <= c: x <= v is (1, 0, v), x >= v is (-1, 0, -v).
Line bound_half_plane(const AxisBound& bound);

// The half-plane a x + b y >= c turned into the form a' x + b' y <= c' of the
// clipping; false when a = b = 0.
bool at_least_half_plane(double a, double b, double c, Line& half_plane);

// The feasible region of `space` (its outline, cut to the working box) cut
// down further by every one of `half_planes` (a x + b y <= c): its vertices
// counter-clockwise, two for a segment, one for a point, none when nothing
// is left.
std::vector<Point2> cut_region(const DecisionSpace& space, const std::vector<Line>& half_planes);

// Integer points beyond this many are not listed: integer_points gives none.
constexpr int kIntegerPointLimit = 20000;

// The points with integer coordinates in `box` that meet every row and
// sign condition of `space` and every one of `half_planes`, by x and then y;
// none when `box` holds more than kIntegerPointLimit integer points.
std::vector<Point2> integer_points(const DecisionSpace& space, const std::vector<Line>& half_planes,
                                   const Box& box);

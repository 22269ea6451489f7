// The graphical method for a model of two variables: the boundary lines of
// its rows, the feasible region with its corner points, each objective's
// direction of improvement and optimum, and the view that shows them.
#pragma once

#include <string>
#include <vector>

#include "lp_model.h"
#include "plane_clip.h"

// One boundary line of the picture: a constraint row or the sign condition
// of a variable.
struct BoundaryLine {
  int row = 0;       // constraint row 1..m; 0 for a sign condition
  int variable = 0;  // sign condition: 1 or 2 (x or y >= 0); 0 for a row
  char relation = '<';
  Line line;             // a x + b y = c as the row states it, scaled to a unit normal
  Point2 allowed_side;   // unit vector into the allowed side; (0, 0) for an "=" row
  std::string label;     // "G  1", or "x1 >= 0"
  std::string equation;  // the line in the model's terms: "3x1 + 2x2 = 18", or "x1 = 0"
};

// A row whose coefficients of both variables are 0: it draws no line, and
// it either always holds or never does.
struct ConstantRow {
  int row = 0;
  bool holds = true;
};

enum class RegionKind { kEmpty, kPoint, kSegment, kPolygon, kUnbounded };

// The feasible region. `corners` are its corner points, counter-clockwise
// (a segment: its two ends; a point: the point); each names the two lines
// that meet there. `outline` is the region cut to the working box of the
// picture, a box beyond every point where two lines meet; an unbounded
// region reaches the side of that box.
struct Region {
  RegionKind kind = RegionKind::kEmpty;
  std::vector<Point2> corners;
  std::vector<std::pair<int, int>> corner_lines;  // indices into DecisionSpace::lines
  ClipPolygon outline;
  std::vector<Line> clip_lines;  // the half-planes the outline's vertices and edges name
  // The directions in which the region runs without end (unit vectors; the
  // edges of its recession cone), empty for a bounded region.
  std::vector<Point2> rays;
  bool beyond_limit = false;  // some line crossing lies past kCoordinateLimit
};

enum class ObjectiveEnd { kOptimal, kUnbounded, kInfeasible, kConstant };

// What the picture shows of one objective row.
struct ObjectiveLine {
  int number = 1;  // objective row 1..k
  ObjectiveSense kind = ObjectiveSense::kMaximise;
  double c1 = 0.0;  // coefficients of the two variables
  double c2 = 0.0;
  Point2 improvement;  // unit direction in which the objective gets better; (0, 0) when constant
  ObjectiveEnd end = ObjectiveEnd::kOptimal;
  Point2 optimum;                    // kOptimal, kConstant: a best point
  double value = 0.0;                // the objective there, in the sign of the model
  std::vector<int> optimal_corners;  // every corner at that value (two: an optimal edge)
  Point2 growth;                     // kUnbounded: the direction in which it grows without end
  double value_at(Point2 p) const { return c1 * p.x + c2 * p.y; }
};

struct DecisionSpace {
  std::string x_name;
  std::string y_name;
  int x_variable = 1;  // model variable numbers of the two axes
  int y_variable = 2;
  bool x_free = false;
  bool y_free = false;
  std::vector<BoundaryLine> lines;  // the constraint rows in order, then the sign conditions
  std::vector<ConstantRow> constant_rows;
  Region region;
  std::vector<ObjectiveLine> objectives;  // objective rows 1..k
};

// A point where two or more boundary lines meet: a corner of the region
// when feasible, else a basic solution outside it. `lines` are indices into
// DecisionSpace::lines, in order.
struct CornerPoint {
  Point2 at;
  std::vector<int> lines;
  bool feasible = false;
};

// Coordinates beyond this are not drawn: a line crossing farther out is
// taken as lying at infinity.
constexpr double kCoordinateLimit = 1e15;

// Builds the picture of `model` (as read; row 0 is not used). Returns false
// with `refusal` set when the model has not exactly two variables.
bool build_decision_space(const LpModel& model, DecisionSpace& space, std::string& refusal);

// With more boundary lines than this, corner_points lists the region's corners only.
constexpr int kEveryMeetingLimit = 40;

// Every point where two boundary lines meet (within kCoordinateLimit), each
// once with all the lines through it: the corners of the region first, in
// the region's order, then the points outside it by x and then y.
std::vector<CornerPoint> corner_points(const DecisionSpace& space);

// "3x1 + 2x2 = 18": a x + b y = c with the variables' names, coefficients of
// 1 and 0 left out, four decimals at most.
std::string equation_text(double a, double b, double c, const std::string& x_name,
                          const std::string& y_name);

// True when `p` satisfies every row and sign condition, within the tolerance
// of the corner computation.
bool is_feasible(const DecisionSpace& space, Point2 p);

// The smallest box holding what a teacher expects to see: the corners, the
// optima, `extra` points (e.g. the basic solutions of a simplex path), the
// origin when it is near, a stretch of every unbounded direction, and for an
// empty region the points where the lines meet. Never of zero width or height.
Box bounding_box(const DecisionSpace& space, const std::vector<Point2>& extra = {});

// `box` grown by `margin` (a fraction of its width and height) on every side.
Box with_margins(const Box& box, double margin = 0.08);

// The feasible region cut to `view`, for shading; empty when nothing of it is in view.
std::vector<Point2> region_in_view(const DecisionSpace& space, const Box& view);

// Objective values for the line through the optimum and `count` parallels,
// spread over `view` on the side where the objective is worse (for an
// unbounded objective, evenly over the view). The first value is the
// optimum's when there is one.
std::vector<double> objective_levels(const ObjectiveLine& objective, const Box& view, int count);

// A step of 1, 2 or 5 times a power of ten giving about `count` steps over `span`.
double nice_step(double span, int count);

// The line c1 x + c2 y = value; false for a constant objective.
bool level_line(const ObjectiveLine& objective, double value, Line& line);

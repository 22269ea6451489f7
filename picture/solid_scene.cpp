// Drawing the polytope of three variables: axes, faces, edges, rays, objectives and the path.
#include "solid_scene.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "decision_scene.h"
#include "picture_canvas.h"

namespace {

// The markers' radii in pixels, as in the plane's picture.
constexpr double kCornerRadius = 3.5;
constexpr double kPathRadius = 5.0;
constexpr double kRingRadius = 10.0;
constexpr double kOptimumRadius = 8.0;
constexpr double kLoopRadius = 7.0;
// Wider than the dots of the corners (3.5) and the path (5), so the pointer need not hit a dot
// exactly to get its tip.
constexpr double kPickRadius = 8.0;
// The arrows' lengths in pixels for a direction across the screen.
constexpr double kArrowLength = 56.0;
constexpr double kRayLength = 64.0;
// The faces' opacity: a face towards the viewer, one away from it, a side of the box.
constexpr int kFrontAlpha = 95;
constexpr int kBackAlpha = 60;
constexpr int kCutAlpha = 30;
const QColor kEdgeInk{30, 50, 110};
const QColor kAxisInk{90, 90, 90};
constexpr double kPixelLimit = 1e6;

// True when the painter can take the pixel: finite and not absurdly far out.
bool drawable(QPointF p) {
  // The finiteness tests also turn away NaN. Callers skip whatever hangs on a pixel that fails
  // here.
  return std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < kPixelLimit &&
         std::fabs(p.y()) < kPixelLimit;
}

// The distance between two pixels.
double distance(QPointF p, QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()); }

// The centre of the loop a degenerate pivot draws above its point.
QPointF loop_centre(QPointF point) { return point + QPointF(0, -(kRingRadius + kLoopRadius + 1)); }

// Objective row 1 red, row 2 green, the others grey, as in the plane's picture.
QColor objective_color(int number) {
  return number == 1 ? kOptimumColor : number == 2 ? kSecondObjectiveColor : QColor(110, 110, 110);
}

// `color` with opacity `alpha` (0 to 255).
QColor with_alpha(QColor color, int alpha) {
  // `color` is a copy, so the shared colour constants keep their own opacity.
  color.setAlpha(alpha);
  return color;
}

// An arrow from `from` along the pixel vector `along`; none when shorter than a pixel.
void draw_arrow(QPainter& painter, QPointF from, QPointF along, const QColor& color,
                Qt::PenStyle style = Qt::SolidLine) {
  const double length = std::hypot(along.x(), along.y());
  if (length < 1.0) return;
  const QPointF to = from + along;
  painter.setPen(QPen(color, 2.0, style));
  painter.drawLine(from, to);
  // `u` points along the arrow and `n` across it, both one pixel long. The head reaches 9 pixels
  // back from the tip and 4.5 to each side. Its outline is always solid, even when the shaft is
  // dashed.
  const QPointF u = along / length;
  const QPointF n(-u.y(), u.x());
  painter.setPen(QPen(color, 1.0));
  painter.setBrush(color);
  painter.drawPolygon(QPolygonF({to, to - 9 * u + 4.5 * n, to - 9 * u - 4.5 * n}));
  painter.setBrush(Qt::NoBrush);
}

// "Z", or "Z1", "Z2" when the model has several objective rows.
QString objective_name(const DecisionPolytope& polytope, const SolidObjective& objective) {
  return polytope.objectives.size() > 1 ? QString("Z%1").arg(objective.number) : QString("Z");
}

// "max" or "min".
QString kind_name(ObjectiveSense kind) { return kind == ObjectiveSense::kMaximise ? "max" : "min"; }

// A, B, ..., Z, then A27, A28, ...: the corners' names, as the corner table has them.
QString corner_name(int k) { return k < 26 ? QString(QChar('A' + k)) : QString("A%1").arg(k + 1); }

// Coordinate `axis` (0, 1, 2) of `p`.
double coordinate(Point3 p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// `base` with coordinate `axis` set to `value`.
Point3 axis_point(int axis, double value, Point3 base) {
  if (axis == 0) base.x = value;
  if (axis == 1) base.y = value;
  if (axis == 2) base.z = value;
  return base;
}

// The point where the axes cross: the origin, moved into the box where it lies outside.
Point3 axes_origin(const Box3& box) {
  // A box from 2 to 10 puts the crossing at 2 on that axis, one from -5 to 10 leaves it at 0. The
  // axes are therefore drawn within the box even when the origin is far from the polytope.
  auto clamp = [](double v, double low, double high) { return std::max(low, std::min(v, high)); };
  return {clamp(0.0, box.low.x, box.high.x), clamp(0.0, box.low.y, box.high.y),
          clamp(0.0, box.low.z, box.high.z)};
}

}  // namespace

QString picture_point(Point3 p) {
  return QString("(%1, %2, %3)").arg(picture_number(p.x), picture_number(p.y), picture_number(p.z));
}

// Scales the view box to a cube from -1 to 1 on each axis, then turns it by the yaw about x3 and
// tilts it by the pitch. The result has x to the right, y up and z away from the viewer; with yaw
// and pitch 0 these are x1, x3 and x2. A direction is scaled and turned but not moved to the
// centre. The box must have some extent on every axis, as each half width is a divisor.
Point3 SolidProjection::turned(Point3 p, bool direction) const {
  const Point3 half = 0.5 * (view.high - view.low);
  const Point3 centre = 0.5 * (view.high + view.low);
  const Point3 q = direction ? p : p - centre;
  const Point3 u{q.x / half.x, q.y / half.y, q.z / half.z};
  const double cy = std::cos(camera.yaw);
  const double sy = std::sin(camera.yaw);
  const double cp = std::cos(camera.pitch);
  const double sp = std::sin(camera.pitch);
  const double right = cy * u.x - sy * u.y;
  const double away = sy * u.x + cy * u.y;
  return {right, cp * u.z + sp * away, cp * away - sp * u.z};
}

QPointF SolidProjection::to_pixel(Point3 p) const {
  const Point3 t = turned(p, false);
  // The cube's corners are sqrt(3) from its centre; its faces seldom turn that far out.
  const double scale = camera.zoom * std::min(target.width(), target.height()) / 3.0;
  // A parallel projection: depth does not change the size. Pixel rows count downwards, hence the
  // minus. In a target of 600 by 400 at zoom 1 the scale is 133.3, so a cube seen face on takes
  // about 267 pixels of the 400.
  return {target.center().x() + scale * t.x, target.center().y() - scale * t.y};
}

// Larger means farther from the viewer, in the units of the scaled cube; painting_order sorts by
// it.
double SolidProjection::depth(Point3 p) const { return turned(p, false).z; }

// Positive when `d` points away from the viewer. The scaling changes the length of `d`, so the
// sign is what counts here.
double SolidProjection::direction_depth(Point3 d) const { return turned(d, true).z; }

QPointF SolidProjection::pixel_direction(Point3 d, double length) const {
  // Made a unit vector after the turn, so `across` is the share of the direction that lies in the
  // screen: 1 when it is square to the line of sight, 0 when it runs along it.
  const Point3 t = unit(turned(d, true));
  const double across = std::hypot(t.x, t.y);
  // A direction straight at the viewer or away has no course on the screen. The zero vector makes
  // draw_arrow draw nothing and keeps the division below from a zero divisor.
  if (across < 1e-9) return {0.0, 0.0};
  // Foreshortened, but never below half its length, so that a direction
  // pointing near the viewer still shows which way it goes.
  const double shown = length * std::max(across, 0.5) / across;
  // For a length of 56, a share of 0.8 gives an arrow of 44.8 pixels, while a share of 0.2 gives
  // 28, the lower bound, instead of 11.2.
  return {shown * t.x, -shown * t.y};
}

SolidScene::SolidScene(DecisionPolytope polytope)
    : polytope_(std::move(polytope)), view_(solid_view_box(polytope_)) {}

// Takes over the path and shows its last step. The path must be stored before the loop, because
// path_point reads it from path_.
void SolidScene::set_path(SimplexPath path) {
  path_ = std::move(path);
  step_ = path_.steps.empty() ? 0 : static_cast<int>(path_.steps.size()) - 1;
  std::vector<Point3> points;
  for (int k = 0; k < static_cast<int>(path_.steps.size()); ++k) points.push_back(path_point(k));
  // The box is worked out again with the path's points, since a basic solution outside the
  // feasible region can lie beyond the polytope.
  view_ = solid_view_box(polytope_, points);
}

// Element 0 of x is unused and the model's variables start at 1, so every step must carry at least
// four elements. `k` must be a valid step.
Point3 SolidScene::path_point(int k) const {
  const std::vector<double>& x = path_.steps[k].x;
  return {x[1], x[2], x[3]};
}

bool SolidScene::path_point_feasible(int k) const {
  // Both tests are needed for a point to count as feasible: no artificial variable may still be
  // positive, and the point must lie in the polytope.
  return !path_.steps[k].artificial_positive && is_feasible(polytope_, path_point(k));
}

QString SolidScene::summary() const { return summary_lines(false).join('\n'); }

// Builds the text for summary() and, with `warnings_only`, the note that lay_out_labels puts into
// the picture. The warnings are rows that cannot hold, infeasibility, corners left out and
// unbounded objectives; optima, constant objectives and the remark on the cut box are dropped.
QStringList SolidScene::summary_lines(bool warnings_only) const {
  QStringList lines;
  const DecisionPolytope& p = polytope_;
  for (const ConstantRow& row : p.constant_rows) {
    // The 3 is a field width: row 4 is written as "G  4", padded with blanks to three places.
    if (!row.holds) lines << QString("Row G%1 has no variable and can never hold.").arg(row.row, 3);
  }
  if (p.kind == PolytopeKind::kEmpty) {
    lines << "No point satisfies every constraint: the model is infeasible.";
  }
  if (p.beyond_limit) {
    lines << QString("Some planes meet beyond %1; those corners are left out.")
                 .arg(picture_number(kCoordinateLimit));
  }
  if (p.unbounded && !warnings_only) {
    lines << "The polytope runs without end; it is drawn cut to a box, its open sides pale.";
  }
  for (const SolidObjective& objective : p.objectives) {
    const QString name = kind_name(objective.kind) + " " + objective_name(p, objective);
    switch (objective.end) {
      case ObjectiveEnd::kOptimal: {
        // This leaves the switch, not the loop, so the next objective is still looked at.
        if (warnings_only) break;
        QString line =
            QString("%1 = %2 at %3")
                .arg(name, picture_number(objective.value), picture_point(objective.optimum));
        // A single optimal corner adds nothing to the line; two span an edge and three or more a
        // face.
        const size_t count = objective.optimal_corners.size();
        if (count == 2) {
          line += QString(", and at every point of the edge to %1")
                      .arg(picture_point(p.corners[objective.optimal_corners.back()].at));
        } else if (count >= 3) {
          line += QString(", and on the whole face of %1 corners").arg(count);
        }
        if (objective.optimal_without_end) line += ", the optimal set running on without end";
        lines << line;
        break;
      }
      case ObjectiveEnd::kUnbounded:
        lines << QString("%1: the objective grows without bound along %2 (unbounded)")
                     .arg(name, picture_point(objective.growth));
        break;
      case ObjectiveEnd::kConstant:
        if (warnings_only) break;
        lines << QString("%1 does not depend on %2, %3 and %4.")
                     .arg(name, QString::fromStdString(p.names[0]),
                          QString::fromStdString(p.names[1]), QString::fromStdString(p.names[2]));
        break;
      // No line here, as the infeasible model has been reported once above and need not be
      // repeated for each objective.
      case ObjectiveEnd::kInfeasible:
        break;
    }
  }
  return lines;
}

// The mean of the drawn shape's corners, which lies within the shape because the shape is convex.
// outward takes it as the inner point to measure from, and the arrows of unbounded objectives
// start there.
Point3 SolidScene::middle() const {
  const std::vector<SolidCorner>& corners = polytope_.shape.corners;
  Point3 sum;
  for (const SolidCorner& corner : corners) sum = sum + (1.0 / corners.size()) * corner.at;
  return sum;
}

// Finds the corners lying farthest along `ray` and returns their mean. For a body whose x1 runs
// from 0 to 10 and the ray (1, 0, 0), that is the mean of the corners at x1 = 10.
Point3 SolidScene::ray_base(Point3 ray) const {
  const std::vector<SolidCorner>& corners = polytope_.shape.corners;
  double farthest = -HUGE_VAL;
  double scale = 1.0;
  for (const SolidCorner& corner : corners) {
    farthest = std::max(farthest, dot(corner.at, ray));
    scale = std::max(scale, magnitude(corner.at));
  }
  Point3 sum;
  int count = 0;
  for (const SolidCorner& corner : corners) {
    // The tolerance grows with the largest corner and is never below 1e-9: with corners about 1000
    // from the origin it is 1e-6. Without it, rounding could leave out corners of the same side
    // and pull the arrow's start off its centre.
    if (dot(corner.at, ray) < farthest - 1e-9 * scale) continue;
    sum = sum + corner.at;
    ++count;
  }
  return count > 0 ? (1.0 / count) * sum : middle();
}

// Takes the normal from the face's first three corners, which must not lie on one line, and flips
// it if it points towards the middle. The order in which a face lists its corners therefore does
// not decide the sign.
Point3 SolidScene::outward(int face) const {
  const SolidShape& shape = polytope_.shape;
  const SolidFace& f = shape.faces[face];
  const Point3 a = shape.corners[f.corners[0]].at;
  const Point3 b = shape.corners[f.corners[1]].at;
  const Point3 c = shape.corners[f.corners[2]].at;
  Point3 normal = unit(cross(b - a, c - a));
  Point3 centre;
  for (int k : f.corners) centre = centre + (1.0 / f.corners.size()) * shape.corners[k].at;
  // On a flat polygon the face's centre and the middle coincide, so the sign would mean nothing
  // there; painting_order asks for it only for a kSolid.
  if (dot(normal, centre - middle()) < 0.0) normal = -1.0 * normal;
  return normal;
}

std::vector<SolidScene::PaintedFace> SolidScene::painting_order(
    const SolidProjection& projection) const {
  const SolidShape& shape = polytope_.shape;
  // Each face is paired with its sorting key, which is dropped once the order is known.
  std::vector<std::pair<double, PaintedFace>> faces;
  for (int k = 0; k < static_cast<int>(shape.faces.size()); ++k) {
    // A face of a convex body is seen from behind when its outward normal points away.
    const bool back =
        polytope_.kind == PolytopeKind::kSolid && projection.direction_depth(outward(k)) > 0.0;
    double depth = 0.0;
    for (int c : shape.faces[k].corners) depth += projection.depth(shape.corners[c].at);
    // The key is the mean depth of the face's corners. Within the view box a depth is at most
    // about sqrt(3) in size, so the 1e9 added for a back face puts it ahead of every front face:
    // 0.4 becomes 1000000000.4.
    depth /= shape.faces[k].corners.size();
    // The faces behind first, each group from the farthest.
    faces.push_back({(back ? 1e9 : 0.0) + depth, {k, back}});
  }
  // Descending, so the farthest comes first; faces of equal key keep their order in the shape.
  std::stable_sort(faces.begin(), faces.end(),
                   [](const auto& p, const auto& q) { return p.first > q.first; });
  std::vector<PaintedFace> order;
  for (const auto& face : faces) order.push_back(face.second);
  return order;
}

// Later layers cover earlier ones: the path lies over the body, the optima over the path and the
// labels over everything. The labels are measured with the painter's font, so the caller must set
// that font first.
void SolidScene::paint(QPainter& painter, const SolidProjection& projection) const {
  paint_axes(painter, projection);
  paint_body(painter, projection);
  paint_path(painter, projection);
  paint_objectives(painter, projection);
  lay_out_labels(projection, QFontMetricsF(painter.font())).draw(painter);
}

void SolidScene::paint_axes(QPainter& painter, const SolidProjection& projection) const {
  const Box3& box = projection.view;
  // lay_out_labels works out the same crossing from the same box, which keeps the axes' names at
  // the ends of the lines drawn here.
  const Point3 origin = axes_origin(box);
  const QFontMetricsF metrics(painter.font());
  // A pale grid on the floor (x3 at the axes' crossing) at the ticks of x1 and x2.
  const double steps[3] = {nice_step(box.high.x - box.low.x, 5),
                           nice_step(box.high.y - box.low.y, 5),
                           nice_step(box.high.z - box.low.z, 5)};
  // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling of the painter.
  painter.setPen(QPen(QColor(228, 228, 228), 0));
  for (int axis = 0; axis < 2; ++axis) {
    // The lines at the ticks of x1 run along x2 and the other way round.
    const int other = 1 - axis;
    const double low = coordinate(box.low, axis);
    const double high = coordinate(box.high, axis);
    // Starts at the first multiple of the step not below `low`: with low -3 and step 2, ceil(-1.5)
    // is -1 and the first line is at -2. The ticks of the axes below start the same way, so both
    // fall on the same values.
    for (double v = std::ceil(low / steps[axis]) * steps[axis]; v <= high; v += steps[axis]) {
      const Point3 at = axis_point(axis, v, origin);
      const QPointF a = projection.to_pixel(axis_point(other, coordinate(box.low, other), at));
      const QPointF b = projection.to_pixel(axis_point(other, coordinate(box.high, other), at));
      if (drawable(a) && drawable(b)) painter.drawLine(a, b);
    }
  }
  // The axes with their ticks; their names are labels.
  for (int axis = 0; axis < 3; ++axis) {
    const QPointF from = projection.to_pixel(axis_point(axis, coordinate(box.low, axis), origin));
    const QPointF to = projection.to_pixel(axis_point(axis, coordinate(box.high, axis), origin));
    if (!drawable(from) || !drawable(to)) continue;
    painter.setPen(QPen(kAxisInk, 1.2));
    painter.drawLine(from, to);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // An axis seen end on has no direction to divide by; its ticks would all fall on one spot, so
    // they are left out as well.
    if (length < 1.0) continue;
    // The line is already drawn, so only its last 10 pixels are given to draw_arrow, just enough
    // for the 9 pixels of the head.
    draw_arrow(painter, to - along / length * 10.0, along / length * 10.0, kAxisInk);
    // Half a tick: 4 pixels square to the axis on the screen, drawn to both sides.
    const QPointF across = QPointF(-along.y(), along.x()) / length * 4.0;
    const double low = coordinate(box.low, axis);
    const double high = coordinate(box.high, axis);
    for (double v = std::ceil(low / steps[axis]) * steps[axis]; v <= high; v += steps[axis]) {
      const QPointF at = projection.to_pixel(axis_point(axis, v, origin));
      painter.setPen(QPen(kAxisInk, 1.0));
      painter.drawLine(at - across, at + across);
      // Adding up steps gathers rounding errors, so the tick at zero may come out as something
      // like 1e-17. It is written as 0.
      const double shown = std::fabs(v) < 1e-9 * steps[axis] ? 0.0 : v;
      const QString text = QString::number(shown, 'g', 10);
      painter.setPen(QColor(70, 70, 70));
      // Moves the text left by its own width and 5 pixels more, so that numbers of any length end
      // at the same distance from their tick.
      painter.drawText(at + QPointF(-metrics.horizontalAdvance(text) - 5, 14), text);
    }
  }
}

void SolidScene::paint_body(QPainter& painter, const SolidProjection& projection) const {
  const DecisionPolytope& p = polytope_;
  const SolidShape& shape = p.shape;
  if (p.kind == PolytopeKind::kEmpty) return;
  std::vector<QPointF> at;
  for (const SolidCorner& corner : shape.corners) at.push_back(projection.to_pixel(corner.at));
  const bool all_drawable = std::all_of(at.begin(), at.end(), drawable);
  // Faces, edges and dots all share these pixels, so one corner that cannot be drawn leaves out
  // the whole body, its ray arrows included.
  if (!all_drawable) return;

  if (p.kind == PolytopeKind::kPoint) {
    painter.setPen(QPen(kSolidFaceColor.darker(140), 2.0));
    painter.setBrush(kSolidFaceColor);
    painter.drawEllipse(at[0], 6.0, 6.0);
    painter.setBrush(Qt::NoBrush);
  }
  // The faces, back to front, see-through.
  std::vector<char> front_edge(shape.edges.size(), 0);
  // Besides filling the faces, this loop marks in front_edge the edges of every face that is not
  // at the back. The edges are drawn after it, when all marks are set.
  for (const PaintedFace& painted : painting_order(projection)) {
    const SolidFace& face = shape.faces[painted.face];
    QPolygonF polygon;
    for (int k : face.corners) polygon << at[k];
    // The cut comes first: a side of the box stays the palest whether it faces the viewer or not.
    const int alpha = face.cut ? kCutAlpha : painted.back ? kBackAlpha : kFrontAlpha;
    painter.setPen(Qt::NoPen);
    painter.setBrush(with_alpha(kSolidFaceColor, alpha));
    painter.drawPolygon(polygon);
    // An edge between a front and a back face is still marked, by the front one, so the outline is
    // solid and only edges between two back faces stay dashed.
    if (painted.back) continue;
    for (size_t k = 0; k < face.corners.size(); ++k) {
      const int a = face.corners[k];
      // The remainder joins the last corner to the first: with four corners, k = 3 gives corner 0.
      const int b = face.corners[(k + 1) % face.corners.size()];
      for (size_t e = 0; e < shape.edges.size(); ++e) {
        const SolidEdge& edge = shape.edges[e];
        // Both directions are compared, since a face may run along an edge from either end.
        if ((edge.from == a && edge.to == b) || (edge.from == b && edge.to == a)) front_edge[e] = 1;
      }
    }
  }
  painter.setBrush(Qt::NoBrush);
  // The edges: in front solid, behind dashed, on the box's sides dotted.
  for (size_t e = 0; e < shape.edges.size(); ++e) {
    const SolidEdge& edge = shape.edges[e];
    // The order of the tests matters: a cut edge is dotted whatever the kind, and a segment gets
    // its thick line before front_edge is asked. A flat polygon has no back faces, so its edges
    // are solid.
    if (edge.cut) {
      painter.setPen(QPen(with_alpha(kEdgeInk, 110), 1.0, Qt::DotLine));
    } else if (p.kind == PolytopeKind::kSegment) {
      painter.setPen(QPen(kSolidFaceColor.darker(125), 6.0, Qt::SolidLine, Qt::RoundCap));
    } else if (front_edge[e] || p.kind != PolytopeKind::kSolid) {
      painter.setPen(QPen(kEdgeInk, 1.6));
    } else {
      painter.setPen(QPen(with_alpha(kEdgeInk, 150), 1.0, Qt::DashLine));
    }
    painter.drawLine(at[edge.from], at[edge.to]);
  }
  // The corners.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (size_t k = 0; k < shape.corners.size(); ++k) {
    // Only shape corners with a `corner` of 0 or more get a dot; a negative one marks a point of
    // the drawn shape that is not to be shown as a corner.
    if (shape.corners[k].corner >= 0) painter.drawEllipse(at[k], kCornerRadius, kCornerRadius);
  }
  painter.setBrush(Qt::NoBrush);
  // The directions without end, on from where the box cuts the polytope.
  for (const Point3& ray : p.rays) {
    // The ray's arrow has a length in pixels, so it stays the same size at any zoom.
    draw_arrow(painter, projection.to_pixel(ray_base(ray)),
               projection.pixel_direction(ray, kRayLength), kRayColor, Qt::DashLine);
  }
}

void SolidScene::paint_objectives(QPainter& painter, const SolidProjection& projection) const {
  const DecisionPolytope& p = polytope_;
  for (const SolidObjective& objective : p.objectives) {
    const QColor color = objective_color(objective.number);
    // There is no optimum to mark, only the direction of growth, drawn from the middle up to 56 *
    // 1.3 = 72.8 pixels long. The label in lay_out_labels uses the same length.
    if (objective.end == ObjectiveEnd::kUnbounded) {
      draw_arrow(painter, projection.to_pixel(middle()),
                 projection.pixel_direction(objective.growth, kArrowLength * 1.3), color);
      continue;
    }
    // Constant and infeasible objectives leave nothing to draw.
    if (objective.end != ObjectiveEnd::kOptimal) continue;
    const QPointF at = projection.to_pixel(objective.optimum);
    if (!drawable(at)) continue;
    // The optimal edge or face.
    const std::vector<int>& optimal = objective.optimal_corners;
    // These indices go into the polytope's own corners, not those of the drawn shape. A single
    // optimal corner needs no edge or face, just the ring below.
    if (optimal.size() == 2) {
      painter.setPen(QPen(color, 4.0, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(projection.to_pixel(p.corners[optimal[0]].at),
                       projection.to_pixel(p.corners[optimal[1]].at));
    } else if (optimal.size() >= 3) {
      // Round the face's centre, in the plane across the direction of improvement.
      Point3 centre;
      for (int k : optimal) centre = centre + (1.0 / optimal.size()) * p.corners[k].at;
      // `u` and `w` span the plane of the optimal face, with the first corner at angle 0. The
      // length of `w` may differ from 1: stretching one axis changes the angles but not their
      // order.
      Point3 u = unit(p.corners[optimal[0]].at - centre);
      const Point3 w = cross(objective.improvement, u);
      std::vector<std::pair<double, QPointF>> round;
      for (int k : optimal) {
        const Point3 d = p.corners[k].at - centre;
        round.push_back({std::atan2(dot(d, w), dot(d, u)), projection.to_pixel(p.corners[k].at)});
      }
      // Sorting by angle gives the corners in turn round the face; in any other order the outline
      // could cross itself. For a square the angles are 0, a quarter turn to each side and a half
      // turn.
      std::sort(round.begin(), round.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      QPolygonF polygon;
      for (const auto& point : round) polygon << point.second;
      painter.setPen(QPen(color, 2.5));
      painter.setBrush(with_alpha(color, 70));
      painter.drawPolygon(polygon);
      painter.setBrush(Qt::NoBrush);
    }
    // The arrow goes first so that the ring and the dot cover its start.
    draw_arrow(painter, at, projection.pixel_direction(objective.improvement, kArrowLength), color);
    painter.setPen(QPen(color, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, kOptimumRadius, kOptimumRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(at, 4.0, 4.0);
    painter.setBrush(Qt::NoBrush);
  }
}

void SolidScene::paint_path(QPainter& painter, const SolidProjection& projection) const {
  const int count = static_cast<int>(path_.steps.size());
  if (count == 0) return;
  std::vector<QPointF> at(count);
  for (int k = 0; k < count; ++k) at[k] = projection.to_pixel(path_point(k));
  // Index k means the same step in `at`, in the path and in the callback, so all points are passed
  // on, also those that cannot be drawn.
  paint_simplex_path(painter, path_, at, step_, 2.4,
                     [this](int k) { return path_point_feasible(k); });
}

// Works in two rounds: it first registers all markers, then places the labels, so that the first
// label already meets every marker. Its pixels must come from the same projection and lengths as
// the painting methods use, or labels and drawing drift apart.
LabelLayout SolidScene::lay_out_labels(const SolidProjection& projection,
                                       const QFontMetricsF& metrics) const {
  const DecisionPolytope& p = polytope_;
  LabelLayout layout(projection.target, metrics);
  layout.add_note(summary_lines(true).join("  "), QColor(150, 0, 0));

  // The markers: corners, the path's points, the optima, the arrows' tips.
  std::vector<QPointF> corner_at;
  for (const SolidCorner& corner : p.corners) {
    // The pixel is stored even when it cannot be drawn, so that index k below still gives the
    // right corner its name.
    corner_at.push_back(projection.to_pixel(corner.at));
    if (drawable(corner_at.back())) layout.add_marker(corner_at.back(), kCornerRadius + 1);
  }
  const int count = static_cast<int>(path_.steps.size());
  std::vector<QPointF> at(count);
  for (int k = 0; k < count; ++k) {
    at[k] = projection.to_pixel(path_point(k));
    if (!drawable(at[k])) continue;
    // The step shown takes more room for its ring, 11 pixels instead of 6.
    layout.add_marker(at[k], k == step_ ? kRingRadius + 1 : kPathRadius + 1);
    // A degenerate pivot stays at the same point and is drawn as a loop above it, which needs a
    // marker of its own.
    if (path_.steps[k].degenerate) layout.add_marker(loop_centre(at[k]), kLoopRadius + 3);
  }
  for (const SolidObjective& objective : p.objectives) {
    if (objective.end != ObjectiveEnd::kOptimal) continue;
    const QPointF q = projection.to_pixel(objective.optimum);
    if (!drawable(q)) continue;
    layout.add_marker(q, kOptimumRadius + 1.5);
    const QPointF along = projection.pixel_direction(objective.improvement, kArrowLength);
    // Three small markers stand in for the arrow: at its full 56 pixels they sit about 25, 45 and
    // 56 from the optimum.
    for (double t : {0.45, 0.8, 1.0}) layout.add_marker(q + along * t, 5);
  }
  const QPointF base = projection.to_pixel(middle());
  std::vector<QPointF> tips;
  for (const Point3& ray : p.rays) {
    const QPointF from = projection.to_pixel(ray_base(ray));
    const QPointF along = projection.pixel_direction(ray, kRayLength);
    if (!drawable(from)) continue;
    // The tips are gathered for one shared label, however many rays there are.
    tips.push_back(from + along);
    for (double t : {0.5, 1.0}) layout.add_marker(from + along * t, 5);
  }

  // The optima, the path's numbers, the axes' names, the directions without end, the corners.
  for (const SolidObjective& objective : p.objectives) {
    if (objective.end != ObjectiveEnd::kOptimal) continue;
    const QPointF q = projection.to_pixel(objective.optimum);
    if (!drawable(q)) continue;
    const QString head = QString("%1 %2 = %3")
                             .arg(kind_name(objective.kind), objective_name(p, objective),
                                  picture_number(objective.value));
    // Two wordings are handed over, the full one first and a shorter one without the point.
    layout.place({head + " at " + picture_point(objective.optimum), head},
                 objective_color(objective.number).darker(120), {q}, kOptimumRadius + 3,
                 QPointF(1, -1));
  }
  place_path_numbers(layout, path_, at);
  const Box3& box = projection.view;
  const Point3 origin = axes_origin(box);
  for (int axis = 0; axis < 3; ++axis) {
    const QPointF end = projection.to_pixel(axis_point(axis, coordinate(box.high, axis), origin));
    const QPointF start = projection.to_pixel(axis_point(axis, coordinate(box.low, axis), origin));
    if (!drawable(end) || !drawable(start)) continue;
    const QString name = QString::fromStdString(p.names[axis]) + (p.free[axis] ? " (free)" : "");
    // The second anchor lies 5 percent back along the axis, 15 pixels on one of 300. The last
    // argument points outward, past the axis's end.
    layout.place({name}, Qt::black, {end, end + (start - end) * 0.05}, 6, end - start);
  }
  for (const SolidObjective& objective : p.objectives) {
    if (objective.end != ObjectiveEnd::kUnbounded || !drawable(base)) continue;
    // Must match the arrow in paint_objectives, since the anchors are its tip and its midpoint.
    const QPointF along = projection.pixel_direction(objective.growth, kArrowLength * 1.3);
    const QString name = objective_name(p, objective);
    layout.place({name + " grows without bound", name + " unbounded"},
                 objective_color(objective.number), {base + along, base + along / 2}, 6, along);
  }
  if (!tips.empty()) layout.place({"without end"}, kRayColor, tips, 6);
  for (size_t k = 0; k < corner_at.size(); ++k) {
    if (drawable(corner_at[k])) {
      layout.place({corner_name(static_cast<int>(k))}, QColor(60, 60, 60), {corner_at[k]}, 4);
    }
  }
  return layout;
}

// Looks at the path before the corners, so a corner that the path visits answers with its basic
// solution.
QString SolidScene::tip_at(QPointF pixel, const SolidProjection& projection) const {
  // Runs backwards so that, where several steps share a point as after a degenerate pivot, the
  // latest one answers.
  for (int k = static_cast<int>(path_.steps.size()) - 1; k >= 0; --k) {
    if (distance(projection.to_pixel(path_point(k)), pixel) > kPickRadius) continue;
    return QString("basic solution %1: %2, objective %3%4")
        .arg(k)
        .arg(picture_point(path_point(k)), picture_number(path_.steps[k].objective),
             path_point_feasible(k) ? "" : " (outside the feasible region)");
  }
  const std::vector<SolidCorner>& corners = polytope_.corners;
  // The first corner in the table's order within 8 pixels answers, which matters where corners
  // fall close together on the screen.
  for (size_t k = 0; k < corners.size(); ++k) {
    if (distance(projection.to_pixel(corners[k].at), pixel) > kPickRadius) continue;
    QString tip = "corner " + corner_name(static_cast<int>(k)) + " " + picture_point(corners[k].at);
    for (const SolidObjective& objective : polytope_.objectives) {
      tip += QString("\n%1 = %2")
                 .arg(objective_name(polytope_, objective),
                      picture_number(objective.value_at(corners[k].at)));
    }
    return tip;
  }
  // The canvas takes the empty text as a sign to hide the tooltip.
  return {};
}

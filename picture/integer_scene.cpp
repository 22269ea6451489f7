// Drawing the integer picture over the decision space of the relaxation.
#include "integer_scene.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kPointRadius = 2.6;   // an integer point, in pixels
constexpr double kNodeRadius = 7.0;    // the ring of the node's LP optimum
constexpr double kOptimumSide = 11.0;  // the square of the integer optimum
// Wider than the dot itself, so a point can be hit without exact aim.
constexpr double kPickRadius = 8.0;
constexpr double kPixelLimit = 1e6;

// Keeps far-off coordinates away from the painter. NaN and infinity fail the comparisons too, so
// they count as not drawable.
bool drawable(QPointF p) {
  return std::fabs(p.x()) < kPixelLimit && std::fabs(p.y()) < kPixelLimit;
}

QPolygonF pixel_polygon(const std::vector<Point2>& points, const ViewTransform& transform) {
  QPolygonF polygon;
  for (const Point2& p : points) polygon << transform.to_pixel(p);
  return polygon;
}

// Fills a region's vertices: a polygon, or a thick segment or dot when it is one.
void fill_region(QPainter& painter, const QPolygonF& polygon, const QBrush& brush,
                 const QColor& edge) {
  if (polygon.isEmpty()) return;
  const QRectF area = polygon.boundingRect();
  // A region can shrink to a segment or a point, or be smaller than a pixel both ways at this
  // zoom. A filled polygon would then be invisible, so a thick round-capped stroke marks it. A
  // long sliver with three corners or more still goes to the polygon branch.
  if (polygon.size() < 3 || (area.width() < 1.0 && area.height() < 1.0)) {
    painter.setPen(QPen(edge, 6.0, Qt::SolidLine, Qt::RoundCap));
    if (polygon.size() == 1) {
      painter.drawPoint(polygon.first());
    } else {
      painter.drawLine(polygon.first(), polygon.last());
    }
    return;
  }
  painter.setPen(QPen(edge, 1.5));
  painter.setBrush(brush);
  painter.drawPolygon(polygon);
  // The brush is cleared so that shapes drawn next are outlines unless they set their own.
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

IntegerScene::IntegerScene(DecisionSpace space, IntegerPicture picture)
    : relaxation_(std::move(space)), picture_(std::move(picture)) {}

// Branch and bound has no cuts to show. For Gomory's method the step number is the count of cuts
// made, held to the size of the list so that loops over `picture_.cuts` stay in range.
int IntegerScene::cuts_shown() const {
  if (picture_.method != SolutionMethod::kCuttingPlane) return 0;
  return std::min(shown().number, static_cast<int>(picture_.cuts.size()));
}

// The relaxation is tested first, then every half-plane of the step; for a step with none, the
// relaxation alone decides.
bool IntegerScene::in_shown_region(Point2 p) const {
  if (!is_feasible(relaxation_.space(), p)) return false;
  for (const Line& half_plane : shown().half_planes) {
    if (!within(half_plane, p)) return false;
  }
  return true;
}

QString IntegerScene::summary() const { return QString::fromStdString(picture_.outcome); }

// Takes in the optima of all steps, not just the one shown, so the fitted view is the same
// whichever step is current.
Box IntegerScene::fitted_view() const {
  std::vector<Point2> extra;
  for (const IntegerStep& step : picture_.steps) {
    if (step.feasible) extra.push_back(step.optimum);
  }
  return with_margins(bounding_box(relaxation_.space(), extra));
}

// `a` and `b` are meaningful only when the result is true: they can be written even if an end then
// turns out too far away to draw.
bool IntegerScene::line_in_view(const Line& line, const ViewTransform& transform, QPointF& a,
                                QPointF& b) const {
  Point2 from;
  Point2 to;
  if (!clip_line(line, transform.view, from, to)) return false;
  a = transform.to_pixel(from);
  b = transform.to_pixel(to);
  return drawable(a) && drawable(b);
}

// Painted from back to front: relaxation, regions, lines, points, then labels, so that small marks
// and text are not covered by fills. The labels follow the restore and so are measured and drawn
// with the caller's font.
void IntegerScene::paint(QPainter& painter, const ViewTransform& transform) const {
  relaxation_.paint(painter, transform);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  paint_regions(painter, transform);
  paint_lines(painter, transform);
  paint_points(painter, transform);
  painter.restore();
  lay_out_labels(transform, QFontMetricsF(painter.font())).draw(painter);
}

void IntegerScene::paint_regions(QPainter& painter, const ViewTransform& transform) const {
  // The relaxation's region hatched: what is left unhatched is the step's region.
  const std::vector<Point2> relaxation = cut_region(relaxation_.space(), {});
  QBrush hatch(kRegionColor.darker(135), Qt::BDiagPattern);
  fill_region(painter, pixel_polygon(relaxation, transform), hatch, kRegionColor.darker(125));
  // Has to come second, over the hatching. An infeasible step with an empty region draws nothing
  // here, leaving the whole relaxation hatched.
  fill_region(painter, pixel_polygon(shown().region, transform), QBrush(kNodeRegionColor),
              kNodeRegionColor.darker(140));
}

void IntegerScene::paint_lines(QPainter& painter, const ViewTransform& transform) const {
  QPointF a;
  QPointF b;
  const IntegerStep& step = shown();
  painter.setPen(QPen(kBoundColor, 1.8, Qt::DashLine));
  // One of the two loops has nothing to do: a cut step has no bounds, and cuts_shown is 0 for
  // branch and bound.
  for (const AxisBound& bound : step.bounds) {
    if (line_in_view(bound_half_plane(bound), transform, a, b)) painter.drawLine(a, b);
  }
  const int cuts = cuts_shown();
  for (int k = 0; k < cuts; ++k) {
    // The newest cut gets the thicker pen: with three cuts shown, k = 2 is drawn at 2.6 and the
    // others at 1.6.
    painter.setPen(QPen(kCutColor, k + 1 == cuts ? 2.6 : 1.6));
    if (line_in_view(picture_.cuts[k], transform, a, b)) painter.drawLine(a, b);
  }
}

void IntegerScene::paint_points(QPainter& painter, const ViewTransform& transform) const {
  for (const Point2& p : picture_.points) {
    const QPointF q = transform.to_pixel(p);
    if (!drawable(q)) continue;
    // Points still in the step's region are solid; those it has lost stay visible as white dots.
    const bool inside = in_shown_region(p);
    painter.setPen(QPen(inside ? kIntegerPointColor : kOutsidePointColor, 1.2));
    painter.setBrush(inside ? QBrush(kIntegerPointColor) : QBrush(Qt::white));
    painter.drawEllipse(q, kPointRadius, kPointRadius);
  }
  painter.setBrush(Qt::NoBrush);
  // The integer optimum is marked on every step, even before the method has reached it, so the
  // steps can be seen closing in on it.
  if (picture_.has_optimum) {
    const QPointF q = transform.to_pixel(picture_.optimum);
    if (drawable(q)) {
      painter.setPen(QPen(kIntegerOptimumColor, 2.5));
      painter.drawRect(QRectF(q - QPointF(kOptimumSide / 2, kOptimumSide / 2),
                              QSizeF(kOptimumSide, kOptimumSide)));
    }
  }
  // Drawn after the integer points and the square. The ring is hollow, so both remain visible when
  // the step's optimum falls on them; the small filled dot marks the exact place.
  const IntegerStep& step = shown();
  if (step.feasible) {
    const QPointF q = transform.to_pixel(step.optimum);
    if (drawable(q)) {
      painter.setPen(QPen(kNodeOptimumColor, 2.5));
      painter.drawEllipse(q, kNodeRadius, kNodeRadius);
      painter.setBrush(kNodeOptimumColor);
      painter.drawEllipse(q, 2.5, 2.5);
      painter.setBrush(Qt::NoBrush);
    }
  }
}

// Starts from the relaxation's own layout and adds the step's labels to it. Marks that paint would
// leave out, being too far off or out of view, get no label either.
LabelLayout IntegerScene::lay_out_labels(const ViewTransform& transform,
                                         const QFontMetricsF& metrics) const {
  LabelLayout layout = relaxation_.lay_out_labels(transform, metrics);
  const IntegerStep& step = shown();
  const QString name =
      picture_.method == SolutionMethod::kCuttingPlane
          ? (step.number == 0 ? QString("relaxation") : QString("after cut %1").arg(step.number))
          : QString("node %1").arg(step.number);
  if (step.feasible) {
    const QPointF q = transform.to_pixel(step.optimum);
    if (drawable(q)) {
      // The ring's area is registered as a marker, one pixel wider than its radius, before any of
      // the step's labels are placed.
      layout.add_marker(q, kNodeRadius + 1);
      layout.place(
          {name + ": " + picture_point(step.optimum) + ", Z = " + picture_number(step.value), name},
          kNodeOptimumColor, {q}, kNodeRadius + 3, QPointF(-1, 1));
    }
  }
  if (picture_.has_optimum) {
    const QPointF q = transform.to_pixel(picture_.optimum);
    if (drawable(q)) {
      layout.place(
          {"integer optimum Z = " + picture_number(picture_.optimum_value), "integer optimum"},
          kIntegerOptimumColor.darker(120), {q}, kOptimumSide, QPointF(1, 1));
    }
  }
  QPointF a;
  QPointF b;
  for (const AxisBound& bound : step.bounds) {
    if (!line_in_view(bound_half_plane(bound), transform, a, b)) continue;
    const std::string variable =
        bound.axis == 0 ? relaxation_.space().x_name : relaxation_.space().y_name;
    const QString text = QString::fromStdString(variable) + (bound.up ? " >= " : " <= ") +
                         picture_number(bound.value);
    // Anchors are fractions of the visible stretch of the line, not of the whole line: from (0, 0)
    // to (200, 100) they are (30, 15) and (100, 50). They therefore follow the view as it is
    // zoomed or moved.
    layout.place({text}, kBoundColor.darker(120), {a + (b - a) * 0.15, a + (b - a) * 0.5}, 3);
  }
  const int cuts = cuts_shown();
  for (int k = 0; k < cuts; ++k) {
    if (!line_in_view(picture_.cuts[k], transform, a, b)) continue;
    const QString text = QString("cut %1").arg(k + 1);
    layout.place({text + ": " + QString::fromStdString(picture_.cut_texts[k]), text},
                 kCutColor.darker(130), {a + (b - a) * 0.2, a + (b - a) * 0.5, a + (b - a) * 0.8},
                 3);
  }
  return layout;
}

// Integer points take precedence over whatever the relaxation would say at the same pixel. The
// first point in list order within the pick radius wins, not the nearest.
QString IntegerScene::tip_at(QPointF pixel, const ViewTransform& transform) const {
  for (const Point2& p : picture_.points) {
    const QPointF q = transform.to_pixel(p);
    // Distance is measured in pixels, so the reach is the same at every zoom: an offset of (6, 5)
    // is about 7.8 and hits, (6, 6) is about 8.5 and misses.
    if (std::hypot(q.x() - pixel.x(), q.y() - pixel.y()) > kPickRadius) continue;
    QString tip = "integer point " + picture_point(p);
    const std::vector<ObjectiveLine>& objectives = relaxation_.space().objectives;
    // Z is the first objective row's value and is left out when there is none.
    if (!objectives.empty()) tip += ", Z = " + picture_number(objectives[0].value_at(p));
    if (!in_shown_region(p)) tip += " (outside the region shown)";
    return tip;
  }
  return relaxation_.tip_at(pixel, transform);
}

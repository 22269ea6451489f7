// Drawing the decision space: region, lines, objectives, path, corners and optima.
#include "decision_scene.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <utility>

namespace {

// Passed to objective_levels, whose first level level_segments takes for the one through the
// optimum when the objective has an optimum.
constexpr int kParallels = 3;         // objective lines besides the one through the optimum
constexpr double kHatchSpacing = 22;  // pixels between the ticks of an allowed side
constexpr double kHatchLength = 6;
constexpr double kPickRadius = 8;  // how near the mouse must be to a point for its tool tip
// Tested only before a new layout, so the store may pass this number by what one layout adds
// before it is emptied.
constexpr qsizetype kMostWidthsKept = 4096;  // label texts whose widths are kept
// The markers' radii in pixels: a corner, a point of the path, the ring of
// the step shown, an optimum, the loop of a degenerate pivot.
constexpr double kCornerRadius = 3.5;
constexpr double kPathRadius = 5.0;
constexpr double kRingRadius = 10.0;
constexpr double kOptimumRadius = 8.0;
// loop_centre lifts the loop by 10 + 7 + 1 = 18 pixels, so its lowest point is 11 pixels above the
// path's point, one pixel clear of the ring.
constexpr double kLoopRadius = 7.0;
const QColor kLineInk{45, 45, 45};
// Pixel coordinates beyond this are not handed to the painter.
constexpr double kPixelLimit = 1e6;

// Infinite and NaN coordinates fail too, since a comparison with NaN is false; callers need no
// separate test for them.
bool drawable(QPointF p) {
  return std::fabs(p.x()) < kPixelLimit && std::fabs(p.y()) < kPixelLimit;
}

double distance(QPointF p, QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()); }

// The centre of the loop a degenerate pivot draws above its point.
QPointF loop_centre(QPointF point) { return point + QPointF(0, -(kRingRadius + kLoopRadius + 1)); }

QColor objective_color(int number) {
  return number == 1 ? kOptimumColor : number == 2 ? kSecondObjectiveColor : QColor(110, 110, 110);
}

void draw_arrow(QPainter& painter, QPointF from, QPointF along, const QColor& color) {
  const QPointF to = from + along;
  painter.setPen(QPen(color, 2.0));
  painter.drawLine(from, to);
  const double length = std::hypot(along.x(), along.y());
  // An arrow without length has no direction: the unit vector below would divide by zero.
  if (length <= 0.0) return;
  const QPointF u = along / length;
  // The unit normal to the arrow. With `along` = (48, 0), u is (1, 0) and n is (0, 1), so the
  // head's corners lie 9 pixels behind the tip and 4.5 to either side.
  const QPointF n(-u.y(), u.x());
  painter.setBrush(color);
  painter.drawPolygon(QPolygonF({to, to - 9 * u + 4.5 * n, to - 9 * u - 4.5 * n}));
  painter.setBrush(Qt::NoBrush);
}

// "Z", or "Z1", "Z2" when the model has several objective rows.
QString objective_name(const DecisionSpace& space, const ObjectiveLine& objective) {
  return space.objectives.size() > 1 ? QString("Z%1").arg(objective.number) : QString("Z");
}

QString kind_name(ObjectiveSense kind) { return kind == ObjectiveSense::kMaximise ? "max" : "min"; }

}  // namespace

void DecisionScene::set_path(SimplexPath path) {
  path_ = std::move(path);
  // The picture starts at the end of the path: four steps give step 3, an empty path gives 0.
  step_ = path_.steps.empty() ? 0 : static_cast<int>(path_.steps.size()) - 1;
  // The key of the kept labels says nothing of the path, so without this a new path with the same
  // view, font and step would be drawn with the old path's labels.
  labels_.reset();
  find_feasible_steps();
}

void DecisionScene::find_feasible_steps() {
  // There must be one flag per step, since path_point_feasible reads them without a range check;
  // this has to run again whenever path_ is replaced.
  step_feasible_.assign(path_.steps.size(), 0);
  for (size_t k = 0; k < path_.steps.size(); ++k) {
    const int step = static_cast<int>(k);
    // A step with a positive artificial variable counts as infeasible even if its two coordinates
    // lie inside the region, so the flag is not a matter of the point alone.
    step_feasible_[k] =
        !path_.steps[k].artificial_positive && is_feasible(space_, path_point(step));
  }
}

// k must be a step of the path, and the step's x must reach both variables' indices; neither is
// checked here.
Point2 DecisionScene::path_point(int k) const {
  const std::vector<double>& x = path_.steps[k].x;
  return {x[space_.x_variable], x[space_.y_variable]};
}

bool DecisionScene::path_point_feasible(int k) const { return step_feasible_[k] != 0; }

QString DecisionScene::x_title() const {
  return QString::fromStdString(space_.x_name) + (space_.x_free ? " (free)" : "");
}

QString DecisionScene::y_title() const {
  return QString::fromStdString(space_.y_name) + (space_.y_free ? " (free)" : "");
}

// The path's points are fitted together with the space, as basic solutions may lie outside the
// feasible region and should still be seen.
Box DecisionScene::fitted_view() const {
  std::vector<Point2> path_points;
  for (int k = 0; k < static_cast<int>(path_.steps.size()); ++k)
    path_points.push_back(path_point(k));
  return with_margins(bounding_box(space_, path_points));
}

QString DecisionScene::summary() const { return summary_lines(false).join('\n'); }

// Feeds two places: summary() takes all lines, while the label layout takes the warnings as its
// note. Rows that cannot hold, an empty region, the cut at the limit and unbounded objectives are
// told in both.
QStringList DecisionScene::summary_lines(bool warnings_only) const {
  QStringList lines;
  const Region& region = space_.region;
  for (const ConstantRow& row : space_.constant_rows) {
    if (!row.holds) {
      // The row number is padded to three places, so row 5 reads "G  5".
      lines << QString("Row G%1 has no variable and can never hold.").arg(row.row, 3);
    }
  }
  if (region.kind == RegionKind::kEmpty) {
    lines << "No point satisfies every constraint: the model is infeasible.";
  }
  if (region.beyond_limit) {
    lines << QString("Some lines meet beyond %1; the region is drawn cut there.")
                 .arg(picture_number(kCoordinateLimit));
  }
  for (const ObjectiveLine& objective : space_.objectives) {
    const QString name = kind_name(objective.kind) + " " + objective_name(space_, objective);
    switch (objective.end) {
      case ObjectiveEnd::kOptimal: {
        // This leaves the switch, not the loop: the next objective still gets its turn. The
        // optimum has a label of its own in the picture.
        if (warnings_only) break;
        QString line =
            QString("%1 = %2 at %3")
                .arg(name, picture_number(objective.value), picture_point(objective.optimum));
        // Two or more optimal corners mean that the optimum is a whole edge. Its far end is the
        // last index in the list, the same one paint_corners_and_optima draws to.
        if (objective.optimal_corners.size() >= 2) {
          line += QString(", and at every point of the edge to %1")
                      .arg(picture_point(region.corners[objective.optimal_corners.back()]));
        }
        lines << line;
        break;
      }
      case ObjectiveEnd::kUnbounded:
        lines << QString("%1: the objective grows without bound along %2 (unbounded)")
                     .arg(name, picture_point(objective.growth));
        break;
      case ObjectiveEnd::kConstant:
        if (warnings_only) break;
        // All three texts go into one arg call, which replaces the markers in a single pass; a
        // variable name that itself holds "%2" is then left as it is.
        lines << QString("%1 does not depend on %2 and %3.")
                     .arg(name, QString::fromStdString(space_.x_name),
                          QString::fromStdString(space_.y_name));
        break;
      case ObjectiveEnd::kInfeasible:
        break;
    }
  }
  return lines;
}

void DecisionScene::paint(QPainter& painter, const ViewTransform& transform) const {
  paint_under(painter, transform);
  paint_over(painter, transform);
}

// The order matters: the region's fill comes first because it would cover the lines, and the
// objectives are drawn over the rows' lines.
void DecisionScene::paint_under(QPainter& painter, const ViewTransform& transform) const {
  paint_region(painter, transform);
  paint_lines(painter, transform);
  paint_objectives(painter, transform);
}

// The labels come last so that no marker or path edge is painted over their text. They are laid
// out in the font the painter has at that moment.
void DecisionScene::paint_over(QPainter& painter, const ViewTransform& transform) const {
  paint_path(painter, transform);
  paint_corners_and_optima(painter, transform);
  labels_for(transform, painter.font()).draw(painter);
}

// Repeated drawings reuse one layout. The reference returned stays good only until set_path or a
// call with another view, target, font or step replaces the layout. Though const, the method
// changes the mutable members, so calls must not overlap.
const LabelLayout& DecisionScene::labels_for(const ViewTransform& transform,
                                             const QFont& font) const {
  const QString font_key = font.key();
  const Box& view = labels_key_.view;
  // The view is compared exactly, so even the smallest pan or zoom makes a new layout. The
  // optional is tested first, as the key means nothing before the first layout.
  const bool same = labels_ && view.x0 == transform.view.x0 && view.y0 == transform.view.y0 &&
                    view.x1 == transform.view.x1 && view.y1 == transform.view.y1 &&
                    labels_key_.target == transform.target && labels_key_.font == font_key &&
                    labels_key_.step == step_;
  if (!same) {
    // The levels' values change with the view: the widths kept are let go now and then.
    if (labels_key_.font != font_key || label_widths_.size() > kMostWidthsKept) {
      // Widths are stored by text alone and hold for one font only. The test needs the old key, so
      // it must come before labels_key_ is overwritten below.
      label_widths_.clear();
    }
    labels_.emplace(lay_out_labels_with(transform, QFontMetricsF(font), &label_widths_));
    labels_key_ = {transform.view, transform.target, font_key, step_};
  }
  return *labels_;
}

LabelLayout DecisionScene::lay_out_labels(const ViewTransform& transform,
                                          const QFontMetricsF& metrics) const {
  // The caller's metrics may belong to another font than the kept widths, so that store is neither
  // read nor filled here.
  return lay_out_labels_with(transform, metrics, nullptr);
}

// `path` must have at least as many steps as `at` has points. Nearness is measured from the first
// point of a group, not from neighbour to neighbour: points at 0, 0.8 and 1.6 pixels give the
// labels "0,1" and "2".
void place_path_numbers(LabelLayout& layout, const SimplexPath& path,
                        const std::vector<QPointF>& at) {
  const int count = static_cast<int>(at.size());
  std::vector<char> labelled(count, 0);
  for (int k = 0; k < count; ++k) {
    // Points already named in an earlier label start no group of their own.
    if (labelled[k] || !drawable(at[k])) continue;
    QStringList numbers;
    bool degenerate = false;
    for (int j = k; j < count; ++j) {
      if (distance(at[j], at[k]) < 1.0) {
        numbers << QString::number(j);
        labelled[j] = 1;
        degenerate = degenerate || path.steps[j].degenerate;
      }
    }
    const QString text = numbers.join(",");
    // The fuller text is given first and the bare numbers as the shorter choice; one degenerate
    // step is enough to mark the whole group.
    layout.place(degenerate ? QStringList{text + " (degenerate)", text} : QStringList{text},
                 kPathColor, {at[k]}, kRingRadius + 2);
  }
}

// All markers are entered before the first text, since texts are placed one at a time and a marker
// entered later could not count for those already placed.
LabelLayout DecisionScene::lay_out_labels_with(const ViewTransform& transform,
                                               const QFontMetricsF& metrics,
                                               QHash<QString, double>* widths) const {
  LabelLayout layout(transform.target, metrics, widths);
  // What the picture alone does not say.
  layout.add_note(summary_lines(true).join("  "), QColor(150, 0, 0));

  // The markers: corners, the path's points and loops, the optima, the arrows.
  for (const Point2& corner : space_.region.corners) {
    const QPointF p = transform.to_pixel(corner);
    // The place kept free is one pixel wider than the disc drawn, here 3.5 + 1 = 4.5.
    if (drawable(p)) layout.add_marker(p, kCornerRadius + 1);
  }
  const int count = static_cast<int>(path_.steps.size());
  std::vector<QPointF> at(count);
  for (int k = 0; k < count; ++k) {
    // Points out of range are stored too, so that the index in `at` remains the step number;
    // place_path_numbers skips them itself.
    at[k] = transform.to_pixel(path_point(k));
    if (!drawable(at[k])) continue;
    // The step shown needs room for its ring, 10 + 1 = 11 pixels; the other points need 5 + 1 = 6.
    layout.add_marker(at[k], k == step_ ? kRingRadius + 1 : kPathRadius + 1);
    if (path_.steps[k].degenerate) layout.add_marker(loop_centre(at[k]), kLoopRadius + 3);
  }
  for (const ObjectiveLine& objective : space_.objectives) {
    if (objective.end != ObjectiveEnd::kOptimal) continue;
    const QPointF p = transform.to_pixel(objective.optimum);
    if (drawable(p)) layout.add_marker(p, kOptimumRadius + 1.5);
  }
  // The arrows of improvement, along their length.
  for (const ObjectiveLine& objective : space_.objectives) {
    QPointF base;
    QPointF along;
    if (!improvement_arrow(objective, transform, base, along)) continue;
    // For an arrow of 48 pixels the spots lie at 21.6, 38.4 and 48 pixels from its base, so
    // together they cover the outer part up to the tip.
    for (double t : {0.45, 0.8, 1.0}) layout.add_marker(base + along * t, 5);
  }

  // The optima first, then the path's points, the rows' lines, the arrows and the levels.
  for (const ObjectiveLine& objective : space_.objectives) {
    if (objective.end != ObjectiveEnd::kOptimal) continue;
    const QPointF p = transform.to_pixel(objective.optimum);
    if (!drawable(p)) continue;
    const QString head = QString("%1 %2 = %3")
                             .arg(kind_name(objective.kind), objective_name(space_, objective),
                                  picture_number(objective.value));
    // Pixel y grows downwards, so the direction (1, -1) points up and to the right.
    layout.place({head + " at " + picture_point(objective.optimum), head},
                 objective_color(objective.number).darker(120), {p}, kOptimumRadius + 3,
                 QPointF(1, -1));
  }
  place_path_numbers(layout, path_, at);
  for (const BoundaryLine& boundary : space_.lines) {
    QPointF a;
    QPointF b;
    if (!row_segment(boundary, transform, a, b)) continue;
    // Along the line from the end that is more to the top right, on the side that is not allowed.
    const QPointF end = (b.x() - b.y() >= a.x() - a.y()) ? b : a;
    const QPointF other = end == b ? a : b;
    // With ends (100, 300) and (400, 100), x - y is -200 and 300, so the second is `end`; the
    // fraction 0.1 then gives the anchor (370, 120). The anchor nearest the end, at 0.03, is
    // listed last.
    std::vector<QPointF> anchors;
    for (double t : {0.1, 0.3, 0.5, 0.7, 0.9, 0.03}) {
      anchors.push_back(end + (other - end) * t);
    }
    const QString name = QString::fromStdString(boundary.label);
    QString equation = QString::fromStdString(boundary.equation);
    if (boundary.relation == '=') equation += " (=)";
    layout.place({name + ": " + equation, name}, kLineInk, anchors, 3,
                 -transform.pixel_direction(boundary.allowed_side, 1.0));
  }
  for (const ObjectiveLine& objective : space_.objectives) {
    QPointF base;
    QPointF along;
    // Only unbounded objectives get a text on their arrow; those with an optimum are already named
    // there. The kind is tested first, so the arrow is not worked out for the others.
    if (objective.end != ObjectiveEnd::kUnbounded ||
        !improvement_arrow(objective, transform, base, along)) {
      continue;
    }
    const QString name = objective_name(space_, objective);
    // Two anchors are offered, the arrow's tip and then its middle.
    layout.place({name + " grows without bound", name + " unbounded"},
                 objective_color(objective.number), {base + along, base + along / 2}, 6, along);
  }
  for (const ObjectiveLine& objective : space_.objectives) {
    // The same segments that paint_objectives draws, so each value is placed along its own line.
    for (const LevelSegment& level : level_segments(objective, transform)) {
      // The end with the larger y is the lower one on screen. With ends at y = 400 and y = 120,
      // the first anchor is at 400 - 0.08 * 280 = 377.6.
      const QPointF low = level.a.y() > level.b.y() ? level.a : level.b;
      const QPointF high = low == level.a ? level.b : level.a;
      std::vector<QPointF> anchors;
      for (double t : {0.08, 0.25, 0.45, 0.65, 0.85}) anchors.push_back(low + (high - low) * t);
      layout.place(
          {QString("%1 = %2").arg(objective_name(space_, objective), picture_number(level.value))},
          objective_color(objective.number), anchors, 3);
    }
  }
  return layout;
}

// Shared by the drawing and the labels, so a line that is not drawn gets no label either. After
// false, a and b must not be used.
bool DecisionScene::row_segment(const BoundaryLine& boundary, const ViewTransform& transform,
                                QPointF& a, QPointF& b) const {
  if (boundary.row == 0) return false;  // sign conditions lie on the axes
  Point2 from;
  Point2 to;
  // Clipping is done in model coordinates, before the change to pixels, so a line's far ends never
  // reach the painter.
  if (!clip_line(boundary.line, transform.view, from, to)) return false;
  a = transform.to_pixel(from);
  b = transform.to_pixel(to);
  return drawable(a) && drawable(b);
}

std::vector<DecisionScene::LevelSegment> DecisionScene::level_segments(
    const ObjectiveLine& objective, const ViewTransform& transform) const {
  std::vector<LevelSegment> segments;
  const std::vector<double> levels = objective_levels(objective, transform.view, kParallels);
  for (size_t k = 0; k < levels.size(); ++k) {
    Line line;
    Point2 from;
    Point2 to;
    if (!level_line(objective, levels[k], line) || !clip_line(line, transform.view, from, to)) {
      continue;
    }
    const QPointF a = transform.to_pixel(from);
    const QPointF b = transform.to_pixel(to);
    if (!drawable(a) || !drawable(b)) continue;
    // k counts the levels, not the segments kept: if the optimum's level is skipped above, the
    // next one is not mistaken for it.
    segments.push_back({levels[k], a, b, k == 0 && objective.end == ObjectiveEnd::kOptimal});
  }
  return segments;
}

// `base` and `along` are both to be used only after true. An objective that is constant or
// infeasible has no arrow, nor has one whose base is out of range.
bool DecisionScene::improvement_arrow(const ObjectiveLine& objective,
                                      const ViewTransform& transform, QPointF& base,
                                      QPointF& along) const {
  Point2 direction = objective.improvement;
  if (objective.end == ObjectiveEnd::kOptimal) {
    base = transform.to_pixel(objective.optimum);
  } else if (objective.end == ObjectiveEnd::kUnbounded) {
    const std::vector<Point2> shown = region_in_view(space_, transform.view);
    // The mean of the corners of the piece in view, summed in parts: (0, 0), (4, 0), (4, 2) and
    // (0, 2) give (2, 1). It is not the centre of the area; corners crowded on one side pull it
    // there.
    Point2 middle;
    for (const Point2& p : shown)
      middle = {middle.x + p.x / shown.size(), middle.y + p.y / shown.size()};
    base = transform.to_pixel(middle);
    // The arrow then follows the direction that summary_lines names as the one of unbounded
    // growth, in place of the objective's own improvement.
    direction = objective.growth;
  } else {
    return false;
  }
  if (!drawable(base)) return false;
  along = transform.pixel_direction(direction, 48);
  return true;
}

void DecisionScene::paint_region(QPainter& painter, const ViewTransform& transform) const {
  const Box& view = transform.view;
  // The region is cut to a box slightly larger than the view, so the cut itself falls outside the
  // picture.
  const Box grown = with_margins(view, 0.02);
  const std::vector<Point2> shown = region_in_view(space_, grown);
  if (shown.empty()) return;
  QPolygonF polygon;
  for (const Point2& p : shown) polygon << transform.to_pixel(p);
  const QRectF area = polygon.boundingRect();
  // Pen and brush are set for all three shapes: the dot uses both, the line only the pen, and the
  // polygon drops the pen to be a fill without outline.
  painter.setPen(QPen(kRegionColor.darker(125), 6.0, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(kRegionColor);
  // The size is judged in pixels, so a region that is merely tiny at this zoom, say 0.4 by 0.3
  // pixels, also becomes a dot that can be seen.
  if (area.width() < 1.0 && area.height() < 1.0) {
    painter.drawEllipse(polygon.first(), 5.0, 5.0);  // a single point
  } else if (shown.size() < 3 || space_.region.kind == RegionKind::kSegment) {
    // A region without area would vanish as a filled polygon, so it is drawn as a thick line
    // between its first and last points.
    painter.drawLine(polygon.first(), polygon.last());
  } else {
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(polygon);
  }
  painter.setBrush(Qt::NoBrush);
}

void DecisionScene::paint_lines(QPainter& painter, const ViewTransform& transform) const {
  for (const BoundaryLine& boundary : space_.lines) {
    QPointF a;
    QPointF b;
    if (!row_segment(boundary, transform, a, b)) continue;
    painter.setPen(QPen(kLineInk, boundary.relation == '=' ? 2.0 : 1.3));
    painter.drawLine(a, b);

    // Ticks on the allowed side.
    const QPointF tick = transform.pixel_direction(boundary.allowed_side, kHatchLength);
    const double length = distance(a, b);
    // An equality allows neither side, so it gets no ticks and is told apart by its thicker line.
    // The test on the length also guards the division below.
    if (boundary.relation != '=' && length > 0.0) {
      painter.setPen(QPen(kLineInk, 1.0));
      // The ticks start half a spacing in: a line of 100 pixels has them at 11, 33, 55, 77 and 99.
      for (double s = kHatchSpacing / 2; s < length; s += kHatchSpacing) {
        const QPointF at = a + (b - a) * (s / length);
        painter.drawLine(at, at + tick);
      }
    }
  }
}

void DecisionScene::paint_objectives(QPainter& painter, const ViewTransform& transform) const {
  for (const ObjectiveLine& objective : space_.objectives) {
    const QColor color = objective_color(objective.number);
    for (const LevelSegment& level : level_segments(objective, transform)) {
      // Only an objective with an optimum can have a solid line; for an unbounded one every level
      // is dashed.
      painter.setPen(QPen(color, level.through_optimum ? 2.0 : 1.0,
                          level.through_optimum ? Qt::SolidLine : Qt::DashLine));
      painter.drawLine(level.a, level.b);
    }
    // The direction of improvement, from the optimum or from the middle of the region in view.
    QPointF base;
    QPointF along;
    if (improvement_arrow(objective, transform, base, along)) {
      draw_arrow(painter, base, along, color);
    }
  }
}

// `path` must have a step for each point in `at`. The edges are drawn first so that the points
// cover their ends, and `feasible` is asked only about points within range.
void paint_simplex_path(QPainter& painter, const SimplexPath& path, const std::vector<QPointF>& at,
                        int step, double walked_width, const std::function<bool(int)>& feasible) {
  const int count = static_cast<int>(at.size());
  for (int k = 1; k < count; ++k) {
    if (!drawable(at[k - 1]) || !drawable(at[k])) continue;
    // Edge k leads from step k - 1 to step k. With points 0 to 3 and step 2 shown, edges 1 and 2
    // are walked and edge 3 is dotted; at step 0 none is walked.
    const bool walked = k <= step;
    const QPen pen(walked ? kPathColor : QColor(170, 170, 170), walked ? walked_width : 1.2,
                   walked ? Qt::SolidLine : Qt::DotLine);
    painter.setPen(pen);
    // The step's flag decides, not the distance in pixels, so two different points that fall
    // together at this zoom do not get a loop.
    if (!path.steps[k].degenerate) {
      painter.drawLine(at[k - 1], at[k]);
      continue;
    }
    // A pivot that leaves the point where it is: a loop back to the point.
    const QPointF centre = loop_centre(at[k]);
    const QRectF circle(centre - QPointF(kLoopRadius, kLoopRadius),
                        QSizeF(2 * kLoopRadius, 2 * kLoopRadius));
    painter.setBrush(Qt::NoBrush);
    // Qt counts in sixteenths of a degree, anticlockwise from three o'clock. The arc runs from -60
    // to 240 degrees and leaves a gap of 60 degrees at the bottom, facing the point.
    painter.drawArc(circle, -60 * 16, 300 * 16);
    // The arrowhead sits where the arc starts: 60 degrees below three o'clock is (3.5, 6.06) from
    // the centre, with y growing downwards.
    const QPointF tip =
        centre + QPointF(kLoopRadius * std::cos(M_PI / 3), kLoopRadius * std::sin(M_PI / 3));
    painter.setBrush(pen.color());
    painter.drawPolygon(QPolygonF({tip, tip + QPointF(-6, -1.5), tip + QPointF(-2.5, -6)}));
    painter.setBrush(Qt::NoBrush);
  }
  // Points: filled inside the feasible region, hollow outside; the step shown ringed.
  for (int k = 0; k < count; ++k) {
    if (!drawable(at[k])) continue;
    painter.setPen(QPen(kPathColor, 2.0));
    // A hollow point is filled with white rather than left unfilled, so the edges that meet there
    // do not show through it.
    painter.setBrush(feasible(k) ? QBrush(kPathColor) : QBrush(Qt::white));
    painter.drawEllipse(at[k], kPathRadius, kPathRadius);
    if (k == step) {
      // Without this the ring would be filled and cover the point just drawn.
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(at[k], kRingRadius, kRingRadius);
    }
  }
  painter.setBrush(Qt::NoBrush);
}

void DecisionScene::paint_path(QPainter& painter, const ViewTransform& transform) const {
  const int count = static_cast<int>(path_.steps.size());
  if (count == 0) return;
  std::vector<QPointF> at(count);
  for (int k = 0; k < count; ++k) at[k] = transform.to_pixel(path_point(k));
  // The flags worked out in set_path are used, so a repaint does not test the region again for
  // each step.
  paint_simplex_path(painter, path_, at, step_, 2.2,
                     [this](int k) { return path_point_feasible(k); });
}

void DecisionScene::paint_corners_and_optima(QPainter& painter,
                                             const ViewTransform& transform) const {
  const Region& region = space_.region;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const Point2& corner : region.corners) {
    const QPointF p = transform.to_pixel(corner);
    if (drawable(p)) painter.drawEllipse(p, kCornerRadius, kCornerRadius);
  }
  for (const ObjectiveLine& objective : space_.objectives) {
    if (objective.end != ObjectiveEnd::kOptimal) continue;
    const QColor color = objective_color(objective.number);
    const QPointF p = transform.to_pixel(objective.optimum);
    if (!drawable(p)) continue;
    if (objective.optimal_corners.size() >= 2) {
      const QPointF q = transform.to_pixel(region.corners[objective.optimal_corners.back()]);
      // If only the far end is out of range, the edge is left out but the optimum keeps its
      // marker.
      if (drawable(q)) {
        painter.setPen(QPen(color, 4.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(p, q);
      }
    }
    painter.setPen(QPen(color, 2.5));
    painter.setBrush(Qt::NoBrush);
    // An open ring around a smaller disc: a path point or corner at the same place still shows
    // between the two.
    painter.drawEllipse(p, kOptimumRadius, kOptimumRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(p, 4.0, 4.0);
    painter.setBrush(Qt::NoBrush);
  }
}

// The first hit wins, not the nearest: path points are tried before corners, so a corner the path
// visits is described as a basic solution.
QString DecisionScene::tip_at(QPointF pixel, const ViewTransform& transform) const {
  // Counting down lets the latest step speak for points that coincide: if steps 0 and 2 share a
  // point, the tip is about step 2.
  for (int k = static_cast<int>(path_.steps.size()) - 1; k >= 0; --k) {
    if (distance(transform.to_pixel(path_point(k)), pixel) > kPickRadius) continue;
    const PathStep& step = path_.steps[k];
    // The first arg call fills %1 with the step, and the second fills the three markers left. The
    // step counts from 0, as in the labels of the path.
    return QString("basic solution %1: %2, objective %3%4")
        .arg(k)
        .arg(picture_point(path_point(k)), picture_number(step.objective),
             path_point_feasible(k) ? "" : " (outside the feasible region)");
  }
  for (const Point2& corner : space_.region.corners) {
    if (distance(transform.to_pixel(corner), pixel) > kPickRadius) continue;
    QString tip = "corner " + picture_point(corner);
    // Each objective is evaluated at this corner, whether or not the corner is its optimum.
    for (const ObjectiveLine& objective : space_.objectives) {
      tip +=
          QString("\n%1 = %2")
              .arg(objective_name(space_, objective), picture_number(objective.value_at(corner)));
    }
    return tip;
  }
  // An empty text means that no point lies within the radius.
  return {};
}

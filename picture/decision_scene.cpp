// Drawing the decision space: region, lines, objectives, path, corners and optima.
#include "decision_scene.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <utility>

namespace {

constexpr int kParallels = 3;         // objective lines besides the one through the optimum
constexpr double kHatchSpacing = 22;  // pixels between the ticks of an allowed side
constexpr double kHatchLength = 6;
constexpr double kPickRadius = 8;  // how near the mouse must be to a point for its tool tip
// Pixel coordinates beyond this are not handed to the painter.
constexpr double kPixelLimit = 1e6;

bool drawable(QPointF p) {
  return std::fabs(p.x()) < kPixelLimit && std::fabs(p.y()) < kPixelLimit;
}

double distance(QPointF p, QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()); }

QColor objective_color(int number) {
  return number == 1 ? kOptimumColor : number == 2 ? kSecondObjectiveColor : QColor(110, 110, 110);
}

void draw_arrow(QPainter& painter, QPointF from, QPointF along, const QColor& color) {
  const QPointF to = from + along;
  painter.setPen(QPen(color, 2.0));
  painter.drawLine(from, to);
  const double length = std::hypot(along.x(), along.y());
  if (length <= 0.0) return;
  const QPointF u = along / length;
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
  step_ = path_.steps.empty() ? 0 : static_cast<int>(path_.steps.size()) - 1;
}

Point2 DecisionScene::path_point(int k) const {
  const std::vector<double>& x = path_.steps[k].x;
  return {x[space_.x_variable], x[space_.y_variable]};
}

bool DecisionScene::path_point_feasible(int k) const {
  return !path_.steps[k].artificial_positive && is_feasible(space_, path_point(k));
}

QString DecisionScene::x_title() const {
  return QString::fromStdString(space_.x_name) + (space_.x_free ? " (free)" : "");
}

QString DecisionScene::y_title() const {
  return QString::fromStdString(space_.y_name) + (space_.y_free ? " (free)" : "");
}

Box DecisionScene::fitted_view() const {
  std::vector<Point2> path_points;
  for (int k = 0; k < static_cast<int>(path_.steps.size()); ++k)
    path_points.push_back(path_point(k));
  return with_margins(bounding_box(space_, path_points));
}

QString DecisionScene::summary() const { return summary_lines(false).join('\n'); }

QStringList DecisionScene::summary_lines(bool warnings_only) const {
  QStringList lines;
  const Region& region = space_.region;
  for (const ConstantRow& row : space_.constant_rows) {
    if (!row.holds) {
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
        if (warnings_only) break;
        QString line =
            QString("%1 = %2 at %3")
                .arg(name, picture_number(objective.value), picture_point(objective.optimum));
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
  paint_region(painter, transform);
  paint_lines(painter, transform);
  paint_objectives(painter, transform);
  paint_path(painter, transform);
  paint_corners_and_optima(painter, transform);

  // What the picture alone does not say.
  const QStringList warnings = summary_lines(true);
  if (!warnings.isEmpty()) {
    draw_picture_label(painter, transform.target.topLeft() + QPointF(8, 8), warnings.join("  "),
                       QColor(150, 0, 0), transform.target);
  }
}

void DecisionScene::paint_region(QPainter& painter, const ViewTransform& transform) const {
  const Box& view = transform.view;
  const Box grown = with_margins(view, 0.02);
  const std::vector<Point2> shown = region_in_view(space_, grown);
  if (shown.empty()) return;
  QPolygonF polygon;
  for (const Point2& p : shown) polygon << transform.to_pixel(p);
  const QRectF area = polygon.boundingRect();
  painter.setPen(QPen(kRegionColor.darker(125), 6.0, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(kRegionColor);
  if (area.width() < 1.0 && area.height() < 1.0) {
    painter.drawEllipse(polygon.first(), 5.0, 5.0);  // a single point
  } else if (shown.size() < 3 || space_.region.kind == RegionKind::kSegment) {
    painter.drawLine(polygon.first(), polygon.last());
  } else {
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(polygon);
  }
  painter.setBrush(Qt::NoBrush);
}

void DecisionScene::paint_lines(QPainter& painter, const ViewTransform& transform) const {
  const QColor ink(45, 45, 45);
  for (const BoundaryLine& boundary : space_.lines) {
    if (boundary.row == 0) continue;  // sign conditions lie on the axes
    Point2 from;
    Point2 to;
    if (!clip_line(boundary.line, transform.view, from, to)) continue;
    const QPointF a = transform.to_pixel(from);
    const QPointF b = transform.to_pixel(to);
    painter.setPen(QPen(ink, boundary.relation == '=' ? 2.0 : 1.3));
    painter.drawLine(a, b);

    // Ticks on the allowed side.
    const QPointF tick = transform.pixel_direction(boundary.allowed_side, kHatchLength);
    const double length = distance(a, b);
    if (boundary.relation != '=' && length > 0.0) {
      painter.setPen(QPen(ink, 1.0));
      for (double s = kHatchSpacing / 2; s < length; s += kHatchSpacing) {
        const QPointF at = a + (b - a) * (s / length);
        painter.drawLine(at, at + tick);
      }
    }

    // The row name a little in from the end of the line that is more to the
    // top right, on the side that is not allowed.
    const QPointF end = (b.x() - b.y() >= a.x() - a.y()) ? b : a;
    const QPointF other = end == b ? a : b;
    const QPointF inward =
        length > 0.0 ? (other - end) * (std::min(40.0, length / 2) / length) : QPointF();
    QString label = QString::fromStdString(boundary.label);
    if (boundary.relation == '=') label += " (=)";
    draw_picture_label(painter, end + inward - tick * 2.5 - QPointF(14, 9), label, ink,
                       transform.target);
  }
}

void DecisionScene::paint_objectives(QPainter& painter, const ViewTransform& transform) const {
  for (const ObjectiveLine& objective : space_.objectives) {
    const QColor color = objective_color(objective.number);
    const std::vector<double> levels = objective_levels(objective, transform.view, kParallels);
    for (size_t k = 0; k < levels.size(); ++k) {
      Line line;
      Point2 from;
      Point2 to;
      if (!level_line(objective, levels[k], line) || !clip_line(line, transform.view, from, to)) {
        continue;
      }
      const bool through_optimum = k == 0 && objective.end == ObjectiveEnd::kOptimal;
      painter.setPen(
          QPen(color, through_optimum ? 2.0 : 1.0, through_optimum ? Qt::SolidLine : Qt::DashLine));
      const QPointF a = transform.to_pixel(from);
      const QPointF b = transform.to_pixel(to);
      painter.drawLine(a, b);
      const QPointF low = a.y() > b.y() ? a : b;
      draw_picture_label(
          painter, low + QPointF(4, -22),
          QString("%1 = %2").arg(objective_name(space_, objective), picture_number(levels[k])),
          color, transform.target);
    }

    // The direction of improvement, from the optimum or from the middle of the region in view.
    QPointF base;
    Point2 direction = objective.improvement;
    if (objective.end == ObjectiveEnd::kOptimal) {
      base = transform.to_pixel(objective.optimum);
    } else if (objective.end == ObjectiveEnd::kUnbounded) {
      const std::vector<Point2> shown = region_in_view(space_, transform.view);
      Point2 middle;
      for (const Point2& p : shown)
        middle = {middle.x + p.x / shown.size(), middle.y + p.y / shown.size()};
      base = transform.to_pixel(middle);
      direction = objective.growth;
    } else {
      continue;
    }
    if (!drawable(base)) continue;
    const QPointF along = transform.pixel_direction(direction, 48);
    draw_arrow(painter, base, along, color);
    if (objective.end == ObjectiveEnd::kUnbounded) {
      draw_picture_label(painter, base + along + QPointF(6, -6),
                         objective_name(space_, objective) + " grows without bound", color,
                         transform.target);
    }
  }
}

void DecisionScene::paint_path(QPainter& painter, const ViewTransform& transform) const {
  const int count = static_cast<int>(path_.steps.size());
  if (count == 0) return;
  std::vector<QPointF> at(count);
  for (int k = 0; k < count; ++k) at[k] = transform.to_pixel(path_point(k));
  for (int k = 1; k < count; ++k) {
    if (!drawable(at[k - 1]) || !drawable(at[k])) continue;
    const bool walked = k <= step_;
    painter.setPen(QPen(walked ? kPathColor : QColor(170, 170, 170), walked ? 2.2 : 1.2,
                        walked ? Qt::SolidLine : Qt::DotLine));
    painter.drawLine(at[k - 1], at[k]);
  }
  // Points: filled inside the feasible region, hollow outside; one label per place.
  std::vector<char> labelled(count, 0);
  for (int k = 0; k < count; ++k) {
    if (!drawable(at[k])) continue;
    painter.setPen(QPen(kPathColor, 2.0));
    painter.setBrush(path_point_feasible(k) ? QBrush(kPathColor) : QBrush(Qt::white));
    painter.drawEllipse(at[k], 5.0, 5.0);
    if (k == step_) {
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(at[k], 10.0, 10.0);
    }
    if (labelled[k]) continue;
    QStringList numbers;
    for (int j = k; j < count; ++j) {
      if (distance(at[j], at[k]) < 1.0) {
        numbers << QString::number(j);
        labelled[j] = 1;
      }
    }
    painter.setBrush(Qt::NoBrush);
    draw_picture_label(painter, at[k] + QPointF(7, 4), numbers.join(","), kPathColor,
                       transform.target);
  }
  painter.setBrush(Qt::NoBrush);
}

void DecisionScene::paint_corners_and_optima(QPainter& painter,
                                             const ViewTransform& transform) const {
  const Region& region = space_.region;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const Point2& corner : region.corners) {
    const QPointF p = transform.to_pixel(corner);
    if (drawable(p)) painter.drawEllipse(p, 3.5, 3.5);
  }
  for (const ObjectiveLine& objective : space_.objectives) {
    if (objective.end != ObjectiveEnd::kOptimal) continue;
    const QColor color = objective_color(objective.number);
    const QPointF p = transform.to_pixel(objective.optimum);
    if (!drawable(p)) continue;
    if (objective.optimal_corners.size() >= 2) {
      const QPointF q = transform.to_pixel(region.corners[objective.optimal_corners.back()]);
      if (drawable(q)) {
        painter.setPen(QPen(color, 4.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(p, q);
      }
    }
    painter.setPen(QPen(color, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(p, 8.0, 8.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(p, 4.0, 4.0);
    painter.setBrush(Qt::NoBrush);
    draw_picture_label(painter, p + QPointF(10, -26),
                       QString("%1 %2 = %3 at %4")
                           .arg(kind_name(objective.kind), objective_name(space_, objective),
                                picture_number(objective.value), picture_point(objective.optimum)),
                       color.darker(120), transform.target);
  }
}

QString DecisionScene::tip_at(QPointF pixel, const ViewTransform& transform) const {
  for (int k = static_cast<int>(path_.steps.size()) - 1; k >= 0; --k) {
    if (distance(transform.to_pixel(path_point(k)), pixel) > kPickRadius) continue;
    const PathStep& step = path_.steps[k];
    return QString("basic solution %1: %2, objective %3%4")
        .arg(k)
        .arg(picture_point(path_point(k)), picture_number(step.objective),
             path_point_feasible(k) ? "" : " (outside the feasible region)");
  }
  for (const Point2& corner : space_.region.corners) {
    if (distance(transform.to_pixel(corner), pixel) > kPickRadius) continue;
    QString tip = "corner " + picture_point(corner);
    for (const ObjectiveLine& objective : space_.objectives) {
      tip +=
          QString("\n%1 = %2")
              .arg(objective_name(space_, objective), picture_number(objective.value_at(corner)));
    }
    return tip;
  }
  return {};
}

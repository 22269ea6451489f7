// Drawing the objective space of the bicriteria method.
#include "objective_scene.h"

#include <QPainter>
#include <cmath>

#include "decision_space.h"

namespace {

// Measured in pixels, so a point is equally easy to hit at every zoom.
constexpr double kPickRadius = 8;
// The markers' radii in pixels: a point, the ring of a compromise, the ideal point's cross.
constexpr double kPointRadius = 4.5;
constexpr double kCompromiseRadius = 9.0;
constexpr double kCrossRadius = 7.5;

double distance(QPointF p, QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()); }

// Every sense other than kMaximise is shown as "min".
QString axis_title(int number, ObjectiveSense kind) {
  return QString("Z%1 (%2)").arg(number).arg(kind == ObjectiveSense::kMaximise ? "max" : "min");
}

}  // namespace

// `k` counts from 0. One solution can be the compromise of several metrics, and the names are then
// joined; paint and lay_out_labels take an empty result to mean that the point has no ring.
QString ObjectiveScene::metric_labels(int k) const {
  static const char* const kNames[] = {"L1", "L2", "L\u221e"};
  QStringList labels;
  for (int metric = 0; metric < 3; ++metric) {
    if (space_.best_by_metric[metric] == k) labels << QString::fromUtf8(kNames[metric]);
  }
  return labels.join(", ");
}

// The outcomes without a picture return from the switch, because compute_objective_space records
// points only for kOptimal and the lookup of the best compromise below needs one.
QString ObjectiveScene::summary() const {
  switch (space_.outcome) {
    case SolveOutcome::kUnbounded:
      return "The bicriteria method found an objective unbounded: no objective space to draw.";
    case SolveOutcome::kInfeasible:
      return "The model is infeasible: no objective space to draw.";
    case SolveOutcome::kStopped:
    case SolveOutcome::kUncertified:
      return "The bicriteria method stopped at its pass limit.";
    case SolveOutcome::kOptimal:
      break;
  }
  const ObjectivePoint& best = space_.points[space_.best_compromise];
  return QString("%1 nondominated extreme solutions; best compromise E%2 at %3")
      .arg(space_.points.size())
      .arg(space_.best_compromise + 1)
      .arg(picture_point({best.z1, best.z2}));
}

QString ObjectiveScene::x_title() const { return axis_title(1, space_.objective_kind[0]); }
QString ObjectiveScene::y_title() const { return axis_title(2, space_.objective_kind[1]); }

// The box starts at the ideal point and grows to hold the worst point and each solution. Without
// points both corners are still (0, 0), and the widening below gives a box from -0.5 to 0.5 each
// way.
Box ObjectiveScene::fitted_view() const {
  Box box{ideal().x, ideal().y, ideal().x, ideal().y};
  auto take = [&](Point2 p) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  };
  take(worst());
  for (size_t k = 0; k < space_.points.size(); ++k) take(point(static_cast<int>(k)));
  // A flat side is widened to the length of the other, or to 1 when both are flat. If all points
  // fall on (3, 5), x runs from 2.5 to 3.5 and y from 4.5 to 5.5; a box of zero width would be
  // refused by PictureCanvas::set_view.
  const double size = std::max({box.width(), box.height(), 1.0});
  if (box.width() < 1e-9 * size) box = {box.x0 - 0.5 * size, box.y0, box.x1 + 0.5 * size, box.y1};
  if (box.height() < 1e-9 * size) box = {box.x0, box.y0 - 0.5 * size, box.x1, box.y1 + 0.5 * size};
  return with_margins(box, 0.12);
}

void ObjectiveScene::paint(QPainter& painter, const ViewTransform& transform) const {
  if (space_.outcome == SolveOutcome::kOptimal) {
    const QRectF& plot = transform.target;
    // The worst values as dashed lines, the ideal point where the best values meet.
    const QPointF worst_at = transform.to_pixel(worst());
    const QPointF ideal_at = transform.to_pixel(ideal());
    painter.setPen(QPen(QColor(120, 120, 120), 1.0, Qt::DashLine));
    painter.drawLine(QPointF(worst_at.x(), plot.top()), QPointF(worst_at.x(), plot.bottom()));
    painter.drawLine(QPointF(plot.left(), worst_at.y()), QPointF(plot.right(), worst_at.y()));

    // The nondominated extreme solutions, joined in the order recorded.
    const int count = static_cast<int>(space_.points.size());
    painter.setPen(QPen(kFrontierColor, 2.2));
    // Starting at 1 joins each solution to the one before it; a single solution draws no line.
    for (int k = 1; k < count; ++k) {
      painter.drawLine(transform.to_pixel(point(k - 1)), transform.to_pixel(point(k)));
    }
    for (int k = 0; k < count; ++k) {
      const QPointF p = transform.to_pixel(point(k));
      // The pen is reset for each point, since the ring of a compromise before it leaves an orange
      // one behind.
      painter.setPen(Qt::NoPen);
      painter.setBrush(kFrontierColor);
      painter.drawEllipse(p, kPointRadius, kPointRadius);
      painter.setBrush(Qt::NoBrush);
      if (!metric_labels(k).isEmpty()) {
        painter.setPen(QPen(QColor(230, 140, 0), 2.5));
        painter.drawEllipse(p, kCompromiseRadius, kCompromiseRadius);
      }
    }

    painter.setPen(QPen(kIdealColor, 2.0));
    painter.drawLine(ideal_at + QPointF(-7, -7), ideal_at + QPointF(7, 7));
    painter.drawLine(ideal_at + QPointF(-7, 7), ideal_at + QPointF(7, -7));
  }
  // Labels come last so that their backing lies over lines and markers. This runs for every
  // outcome: without an optimum the layout holds just the note that says why.
  lay_out_labels(transform, QFontMetricsF(painter.font())).draw(painter);
}

LabelLayout ObjectiveScene::lay_out_labels(const ViewTransform& transform,
                                           const QFontMetricsF& metrics) const {
  LabelLayout layout(transform.target, metrics);
  if (space_.outcome != SolveOutcome::kOptimal) {
    layout.add_note(summary(), QColor(150, 0, 0));
    return layout;
  }
  const int count = static_cast<int>(space_.points.size());
  // All markers are entered before the first label is placed; otherwise the label of E1 could
  // settle on the marker of E2.
  for (int k = 0; k < count; ++k) {
    layout.add_marker(transform.to_pixel(point(k)),
                      (metric_labels(k).isEmpty() ? kPointRadius : kCompromiseRadius) + 1.5);
  }
  const QPointF ideal_at = transform.to_pixel(ideal());
  layout.add_marker(ideal_at, kCrossRadius + 1);
  for (int k = 0; k < count; ++k) {
    const QString name = QString("E%1").arg(k + 1);
    const QString metrics_named = metric_labels(k);
    // The bare name is the fallback when the text with the metrics finds no room. The anchor is
    // the marker's centre, so 4 pixels off still meets the marker's own square (half side 6, or
    // 10.5 with a ring), and the label lands at the farther step, 11.2.
    layout.place(metrics_named.isEmpty() ? QStringList{name}
                                         : QStringList{name + "  " + metrics_named, name},
                 kFrontierColor.darker(130), {transform.to_pixel(point(k))}, 4);
  }
  // The preferred directions are in pixels: (1, -1) leans up and to the right, and (1, 1) for the
  // worst point down and to the right. The short texts serve when the one with coordinates does
  // not fit.
  layout.place({QString("ideal %1").arg(picture_point(ideal())), "ideal"}, kIdealColor, {ideal_at},
               4, QPointF(1, -1));
  layout.place({QString("worst %1").arg(picture_point(worst())), "worst"}, QColor(90, 90, 90),
               {transform.to_pixel(worst())}, 4, QPointF(1, 1));
  return layout;
}

// Where several points lie within reach, the first in the recorded order answers, even if a later
// one is nearer.
QString ObjectiveScene::tip_at(QPointF pixel, const ViewTransform& transform) const {
  for (int k = 0; k < static_cast<int>(space_.points.size()); ++k) {
    if (distance(transform.to_pixel(point(k)), pixel) > kPickRadius) continue;
    QString tip =
        QString("E%1: Z1 = %2, Z2 = %3")
            .arg(k + 1)
            .arg(picture_number(space_.points[k].z1), picture_number(space_.points[k].z2));
    const QString metrics = metric_labels(k);
    if (!metrics.isEmpty()) tip += "\ncompromise of " + metrics;
    return tip;
  }
  return {};
}

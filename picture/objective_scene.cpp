// Drawing the objective space of the bicriteria method.
#include "objective_scene.h"

#include <QPainter>
#include <cmath>

#include "decision_space.h"

namespace {

constexpr double kPickRadius = 8;

double distance(QPointF p, QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()); }

QString axis_title(int number, ObjectiveSense kind) {
  return QString("Z%1 (%2)").arg(number).arg(kind == ObjectiveSense::kMaximise ? "max" : "min");
}

}  // namespace

QString ObjectiveScene::metric_labels(int k) const {
  static const char* const kNames[] = {"L1", "L2", "L\u221e"};
  QStringList labels;
  for (int metric = 0; metric < 3; ++metric) {
    if (space_.best_by_metric[metric] == k) labels << QString::fromUtf8(kNames[metric]);
  }
  return labels.join(", ");
}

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
  const double size = std::max({box.width(), box.height(), 1.0});
  if (box.width() < 1e-9 * size) box = {box.x0 - 0.5 * size, box.y0, box.x1 + 0.5 * size, box.y1};
  if (box.height() < 1e-9 * size) box = {box.x0, box.y0 - 0.5 * size, box.x1, box.y1 + 0.5 * size};
  return with_margins(box, 0.12);
}

void ObjectiveScene::paint(QPainter& painter, const ViewTransform& transform) const {
  if (space_.outcome != SolveOutcome::kOptimal) {
    draw_picture_label(painter, transform.target.topLeft() + QPointF(8, 8), summary(),
                       QColor(150, 0, 0), transform.target);
    return;
  }
  const QRectF& plot = transform.target;
  // The worst values as dashed lines, the ideal point where the best values meet.
  const QPointF worst_at = transform.to_pixel(worst());
  const QPointF ideal_at = transform.to_pixel(ideal());
  painter.setPen(QPen(QColor(120, 120, 120), 1.0, Qt::DashLine));
  painter.drawLine(QPointF(worst_at.x(), plot.top()), QPointF(worst_at.x(), plot.bottom()));
  painter.drawLine(QPointF(plot.left(), worst_at.y()), QPointF(plot.right(), worst_at.y()));
  draw_picture_label(painter, worst_at + QPointF(6, 4),
                     QString("worst %1").arg(picture_point(worst())), QColor(90, 90, 90),
                     transform.target);

  // The nondominated extreme solutions, joined in the order recorded.
  const int count = static_cast<int>(space_.points.size());
  painter.setPen(QPen(kFrontierColor, 2.2));
  for (int k = 1; k < count; ++k) {
    painter.drawLine(transform.to_pixel(point(k - 1)), transform.to_pixel(point(k)));
  }
  for (int k = 0; k < count; ++k) {
    const QPointF p = transform.to_pixel(point(k));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFrontierColor);
    painter.drawEllipse(p, 4.5, 4.5);
    painter.setBrush(Qt::NoBrush);
    QString label = QString("E%1").arg(k + 1);
    const QString metrics = metric_labels(k);
    if (!metrics.isEmpty()) {
      painter.setPen(QPen(QColor(230, 140, 0), 2.5));
      painter.drawEllipse(p, 9.0, 9.0);
      label += "  " + metrics;
    }
    draw_picture_label(painter, p + QPointF(8, 4), label, kFrontierColor.darker(130),
                       transform.target);
  }

  painter.setPen(QPen(kIdealColor, 2.0));
  painter.drawLine(ideal_at + QPointF(-7, -7), ideal_at + QPointF(7, 7));
  painter.drawLine(ideal_at + QPointF(-7, 7), ideal_at + QPointF(7, -7));
  draw_picture_label(painter, ideal_at + QPointF(8, -24),
                     QString("ideal %1").arg(picture_point(ideal())), kIdealColor,
                     transform.target);
}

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

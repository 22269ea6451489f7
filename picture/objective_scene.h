// The objective space of two objectives as the canvas draws it: the
// nondominated extreme solutions joined in order, the ideal point, the worst
// values and the compromise solution of each Lp-metric.
#pragma once

#include <QString>

#include "objective_space.h"
#include "picture_canvas.h"

inline const QColor kFrontierColor{30, 90, 200};
inline const QColor kIdealColor{220, 30, 30};

class ObjectiveScene : public Scene {
 public:
  explicit ObjectiveScene(ObjectiveSpace space) : space_(std::move(space)) {}
  const ObjectiveSpace& space() const { return space_; }
  // The point E(k+1) of the picture.
  Point2 point(int k) const { return {space_.points[k].z1, space_.points[k].z2}; }
  Point2 ideal() const { return {space_.ideal[0], space_.ideal[1]}; }
  Point2 worst() const { return {space_.worst[0], space_.worst[1]}; }
  // The labels of the metrics whose compromise is point k: "L1, L2", or empty.
  QString metric_labels(int k) const;
  QString summary() const;

  QString x_title() const override;
  QString y_title() const override;
  Box fitted_view() const override;
  void paint(QPainter& painter, const ViewTransform& transform) const override;
  LabelLayout lay_out_labels(const ViewTransform& transform,
                             const QFontMetricsF& metrics) const override;
  QString tip_at(QPointF pixel, const ViewTransform& transform) const override;

 private:
  ObjectiveSpace space_;
};

// The integer picture as the canvas draws it: the decision space of the LP
// relaxation, the integer points of its region, the region of the node or
// cut shown (the strips its bounds remove hatched), the bounds and cuts as
// lines, the node's LP optimum and the integer optimum.
#pragma once

#include <QColor>
#include <QString>

#include "decision_scene.h"
#include "integer_picture.h"

// The colours of the integer picture (the tests look for them).
inline const QColor kNodeRegionColor{255, 214, 150};
inline const QColor kIntegerPointColor{25, 25, 25};
inline const QColor kOutsidePointColor{150, 150, 150};
inline const QColor kCutColor{230, 110, 0};
inline const QColor kBoundColor{40, 120, 200};
inline const QColor kNodeOptimumColor{120, 40, 180};
inline const QColor kIntegerOptimumColor{20, 150, 60};

class IntegerScene : public Scene {
 public:
  IntegerScene(DecisionSpace space, IntegerPicture picture);

  const IntegerPicture& picture() const { return picture_; }
  const DecisionScene& relaxation() const { return relaxation_; }
  // The step shown: a node of the tree (from 0, in the order solved) or the cuts so far.
  void set_step(int step) { step_ = step; }
  int step() const { return step_; }
  const IntegerStep& shown() const { return picture_.steps[step_]; }
  // The cuts drawn at the step shown: cuts 1..k at step k of Gomory's method, none in a tree.
  int cuts_shown() const;
  // True when `p` lies in the region of the step shown.
  bool in_shown_region(Point2 p) const;
  // The note under the picture: how the method ended.
  QString summary() const;

  QString x_title() const override { return relaxation_.x_title(); }
  QString y_title() const override { return relaxation_.y_title(); }
  Box fitted_view() const override;
  void paint(QPainter& painter, const ViewTransform& transform) const override;
  LabelLayout lay_out_labels(const ViewTransform& transform,
                             const QFontMetricsF& metrics) const override;
  QString tip_at(QPointF pixel, const ViewTransform& transform) const override;

 private:
  void paint_regions(QPainter& painter, const ViewTransform& transform) const;
  void paint_lines(QPainter& painter, const ViewTransform& transform) const;
  void paint_points(QPainter& painter, const ViewTransform& transform) const;
  // The pixel ends of the half-plane's line in view; false when it misses the view.
  bool line_in_view(const Line& line, const ViewTransform& transform, QPointF& a, QPointF& b) const;

  DecisionScene relaxation_;
  IntegerPicture picture_;
  int step_ = 0;
};

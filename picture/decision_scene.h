// The decision space of a two-variable model as the canvas draws it: the
// lines of the rows with their allowed sides, the shaded feasible region,
// the corners, the objectives' lines and optima, and the simplex path.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "decision_space.h"
#include "picture_canvas.h"
#include "simplex_path.h"

// The colours the pictures use (the tests look for them).
inline const QColor kRegionColor{176, 208, 255};
inline const QColor kOptimumColor{220, 30, 30};
inline const QColor kSecondObjectiveColor{20, 150, 60};
inline const QColor kPathColor{120, 40, 180};

// Draws the simplex path at the pixels `at` (by step): its edges, those up
// to `step` walked (solid, `walked_width` wide) and the rest dotted, a loop
// for a pivot that stays on its point, and its points, filled where
// `feasible` holds for the step and hollow elsewhere, the step shown ringed.
void paint_simplex_path(QPainter& painter, const SimplexPath& path, const std::vector<QPointF>& at,
                        int step, double walked_width, const std::function<bool(int)>& feasible);
// Labels the path's points, at the pixels `at` by step, with their step
// numbers: points within a pixel of each other share one label ("0,2"),
// marked degenerate when one of their steps is; points off the painter's range get none.
void place_path_numbers(LabelLayout& layout, const SimplexPath& path,
                        const std::vector<QPointF>& at);

class DecisionScene : public Scene {
 public:
  explicit DecisionScene(DecisionSpace space) : space_(std::move(space)) {}

  const DecisionSpace& space() const { return space_; }
  // The simplex path drawn over the picture (empty: none), and the step shown.
  void set_path(SimplexPath path);
  const SimplexPath& path() const { return path_; }
  void set_step(int step) { step_ = step; }
  int step() const { return step_; }
  // The path's basic solution at step k in the picture's two coordinates.
  Point2 path_point(int k) const;
  bool path_point_feasible(int k) const;
  // The note under the picture: infeasible, unbounded, optimum.
  QString summary() const;

  QString x_title() const override;
  QString y_title() const override;
  Box fitted_view() const override;
  void paint(QPainter& painter, const ViewTransform& transform) const override;
  // Under: the region, the rows' lines and the objectives' lines. Over: the
  // path, the corners and optima, and the labels.
  void paint_under(QPainter& painter, const ViewTransform& transform) const override;
  void paint_over(QPainter& painter, const ViewTransform& transform) const override;
  LabelLayout lay_out_labels(const ViewTransform& transform,
                             const QFontMetricsF& metrics) const override;
  QString tip_at(QPointF pixel, const ViewTransform& transform) const override;

 private:
  // The summary's lines; with `warnings_only` those that the picture alone does not say.
  QStringList summary_lines(bool warnings_only) const;
  // An objective's line at `value`, as it crosses the view.
  struct LevelSegment {
    double value;
    QPointF a;
    QPointF b;
    bool through_optimum;
  };
  // The piece of a row's line in view, in pixels; false for a sign condition or a line out of view.
  bool row_segment(const BoundaryLine& boundary, const ViewTransform& transform, QPointF& a,
                   QPointF& b) const;
  // The lines of `objective` drawn: through the optimum and its parallels.
  std::vector<LevelSegment> level_segments(const ObjectiveLine& objective,
                                           const ViewTransform& transform) const;
  // The arrow of improvement: from the optimum, or for an unbounded objective
  // from the middle of the region in view along its growth; false for none.
  bool improvement_arrow(const ObjectiveLine& objective, const ViewTransform& transform,
                         QPointF& base, QPointF& along) const;
  void paint_region(QPainter& painter, const ViewTransform& transform) const;
  void paint_lines(QPainter& painter, const ViewTransform& transform) const;
  void paint_objectives(QPainter& painter, const ViewTransform& transform) const;
  void paint_path(QPainter& painter, const ViewTransform& transform) const;
  void paint_corners_and_optima(QPainter& painter, const ViewTransform& transform) const;

  // lay_out_labels, the texts' widths taken from `widths` where measured before.
  LabelLayout lay_out_labels_with(const ViewTransform& transform, const QFontMetricsF& metrics,
                                  QHash<QString, double>* widths) const;
  // The labels of the last drawing, kept while the view, the font and the step stay.
  const LabelLayout& labels_for(const ViewTransform& transform, const QFont& font) const;
  // Whether each step's basic solution lies in the feasible region, by step.
  void find_feasible_steps();

  DecisionSpace space_;
  SimplexPath path_;
  int step_ = 0;
  std::vector<char> step_feasible_;
  struct LabelsKey {
    Box view;
    QRectF target;
    QString font;
    int step = -1;
  };
  mutable std::optional<LabelLayout> labels_;
  mutable LabelsKey labels_key_;
  mutable QHash<QString, double> label_widths_;  // in the font of labels_key_
};

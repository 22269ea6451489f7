// The decision space of a three-variable model as the solid view draws it:
// the polytope under an orthographic projection that turns and zooms, its
// faces shaded and see-through and painted back to front, its edges and
// corners, the directions without end, the objectives' directions and
// optima, and the simplex path with its numbered basic solutions.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "decision_polytope.h"
#include "label_layout.h"
#include "simplex_path.h"

class QPainter;

// The colours of the solid view besides those of the plane's picture (the tests look for them).
inline const QColor kSolidFaceColor{110, 160, 240};
inline const QColor kRayColor{0, 130, 140};

// How the solid is looked at: turned by `yaw` about the x3 axis, tilted by
// `pitch` (radians; positive looks down on it), and magnified by `zoom`.
struct SolidCamera {
  double yaw = -2.2;
  double pitch = 0.4;
  double zoom = 1.0;
};

// The map from the model's coordinates to pixels of `target`: the view box
// scaled to the cube [-1, 1]^3, turned and tilted by the camera, its faces
// across a third of the target's shorter side at zoom 1.
struct SolidProjection {
  Box3 view;
  SolidCamera camera;
  QRectF target;
  // The pixel of `p`.
  QPointF to_pixel(Point3 p) const;
  // How far `p` lies from the viewer: larger is farther.
  double depth(Point3 p) const;
  // The depth of a world direction: above 0 when it points away from the viewer.
  double direction_depth(Point3 d) const;
  // A world direction as a pixel direction: `length` pixels across the
  // screen, foreshortened to no less than half that; (0, 0) when it points
  // straight at the viewer.
  QPointF pixel_direction(Point3 d, double length) const;

 private:
  // `p` in the coordinates of the turned cube: right, up, away.
  Point3 turned(Point3 p, bool direction) const;
};

class SolidScene {
 public:
  explicit SolidScene(DecisionPolytope polytope);

  const DecisionPolytope& polytope() const { return polytope_; }
  // The simplex path drawn over the picture (empty: none), and the step shown.
  void set_path(SimplexPath path);
  const SimplexPath& path() const { return path_; }
  void set_step(int step) { step_ = step; }
  int step() const { return step_; }
  // The path's basic solution at step k in the three variables.
  Point3 path_point(int k) const;
  bool path_point_feasible(int k) const;
  // The note under the picture: infeasible, unbounded, optimum.
  QString summary() const;
  // The box the view shows: the polytope's, the optima and the path.
  const Box3& view_box() const { return view_; }

  // Draws the axes, the polytope, the objectives, the path and the labels into `target`.
  void paint(QPainter& painter, const SolidProjection& projection) const;
  // The labels as paint places them with `metrics`: the note, the optima,
  // the path's numbers, the axes' names and the unbounded directions.
  LabelLayout lay_out_labels(const SolidProjection& projection, const QFontMetricsF& metrics) const;
  // The tool tip for the mouse at `pixel`, empty when there is none.
  QString tip_at(QPointF pixel, const SolidProjection& projection) const;
  // The faces in the order they are painted, farthest first; each flagged
  // when it faces away from the viewer.
  struct PaintedFace {
    int face;
    bool back;
  };
  std::vector<PaintedFace> painting_order(const SolidProjection& projection) const;

 private:
  QStringList summary_lines(bool warnings_only) const;
  // A point inside the shape (the mean of its corners), where the
  // directions without end and an unbounded objective's growth start.
  Point3 middle() const;
  // Where the shape reaches farthest along `ray`: the middle of its cut side there.
  Point3 ray_base(Point3 ray) const;
  // The outward normal of face k of the shape.
  Point3 outward(int face) const;
  void paint_axes(QPainter& painter, const SolidProjection& projection) const;
  void paint_body(QPainter& painter, const SolidProjection& projection) const;
  void paint_objectives(QPainter& painter, const SolidProjection& projection) const;
  void paint_path(QPainter& painter, const SolidProjection& projection) const;

  DecisionPolytope polytope_;
  SimplexPath path_;
  int step_ = 0;
  Box3 view_;
};

// "(x, y, z)" as the pictures write numbers.
QString picture_point(Point3 p);

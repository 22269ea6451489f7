// The drawing surface of the picture window: a view of the plane with axes
// and ticks, zoomed by the wheel, panned by dragging, drawn on screen or
// into any paint device (PNG, SVG, PDF, a printer).
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "label_layout.h"
#include "plane_clip.h"

class QColor;
class QPainter;

// Maps the world box `view` onto the pixel rectangle `target` (y upwards).
struct ViewTransform {
  Box view;
  QRectF target;
  double x_scale() const { return target.width() / view.width(); }
  double y_scale() const { return target.height() / view.height(); }
  QPointF to_pixel(Point2 p) const {
    return {target.left() + (p.x - view.x0) * x_scale(),
            target.bottom() - (p.y - view.y0) * y_scale()};
  }
  Point2 to_world(QPointF q) const {
    return {view.x0 + (q.x() - target.left()) / x_scale(),
            view.y0 + (target.bottom() - q.y()) / y_scale()};
  }
  // A world direction as a pixel direction of length `length`.
  QPointF pixel_direction(Point2 d, double length) const;
};

// What a canvas draws over its axes.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual QString x_title() const = 0;
  virtual QString y_title() const = 0;
  // The view that shows the whole picture, margins included.
  virtual Box fitted_view() const = 0;
  // Draws the picture, its labels as lay_out_labels places them with the
  // painter's font; the painter is clipped to transform.target.
  virtual void paint(QPainter& painter, const ViewTransform& transform) const = 0;
  // paint() in two layers: what depends on the view alone, which the canvas keeps
  // as an image while the view and its size stay, and the rest drawn over it.
  // By default all of the picture is drawn over.
  virtual void paint_under(QPainter& /*painter*/, const ViewTransform& /*transform*/) const {}
  virtual void paint_over(QPainter& painter, const ViewTransform& transform) const {
    paint(painter, transform);
  }
  // The markers and the note of the picture as obstacles, and every label
  // placed beside its point or line; the labels of points out of view are left out.
  virtual LabelLayout lay_out_labels(const ViewTransform& transform,
                                     const QFontMetricsF& metrics) const = 0;
  // The tool tip for the mouse at `pixel`, empty when there is none.
  virtual QString tip_at(QPointF pixel, const ViewTransform& transform) const = 0;
};

// A number as the pictures write it: four decimals at most, trailing zeros
// dropped, never "-0"; ten significant digits from 1e7 on.
QString picture_number(double value);
// "(x, y)".
QString picture_point(Point2 p);

class PictureCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PictureCanvas(QWidget* parent = nullptr);

  // The scene drawn (not owned); the view is fitted to it.
  void set_scene(const Scene* scene);
  const Box& view() const { return view_; }
  void set_view(const Box& view);
  // The transform the widget draws with at its present size.
  ViewTransform transform() const { return transform_for(QRectF(rect())); }
  // The transform for drawing the whole picture, axes included, into `area`.
  ViewTransform transform_for(const QRectF& area) const;
  // Axes, ticks, titles and the scene, into `area` of any paint device, in
  // picture_font(): the same size against the picture on every device.
  virtual void render_picture(QPainter& painter, const QRectF& area) const;
  // The two layers of render_picture: the white ground, grid, ticks, axes and
  // the scene's paint_under; then the scene's paint_over, the titles and the frame.
  void render_under(QPainter& painter, const QRectF& area) const;
  void render_over(QPainter& painter, const QRectF& area) const;
  // The widget's font with its size in pixels of the picture, so that a
  // painter scaled to a page of any resolution keeps the text in proportion.
  QFont picture_font() const;

 public slots:
  virtual void fit_to_view();
  // Zooms by `factor` (above 1 closer) keeping the world point under `pixel` in place.
  void zoom(double factor, QPointF pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // True when under_ holds render_under of the widget as it is now.
  bool under_is_current() const;

  const Scene* scene_ = nullptr;
  Box view_{-1.0, -1.0, 1.0, 1.0};
  // The lower layer of the last repaint, and what it was drawn for: a repaint
  // at the same view, size and font draws only the layer over it.
  QImage under_;
  struct UnderKey {
    const Scene* scene = nullptr;
    Box view;
    QSize size;
    double pixel_ratio = 0.0;
    QString font;
  } under_key_;
  bool dragging_ = false;
  QPointF drag_from_;
  Box drag_view_;
};

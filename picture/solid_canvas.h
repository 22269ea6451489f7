// The drawing surface of the solid view: the polytope of a three-variable
// model turned by dragging with the mouse and zoomed by the wheel, drawn on
// screen or into any paint device (PNG, SVG, PDF, a printer) as the plane's
// canvas is.
#pragma once

#include <QPointF>

#include "picture_canvas.h"
#include "solid_scene.h"

class SolidCanvas : public PictureCanvas {
  Q_OBJECT

 public:
  explicit SolidCanvas(QWidget* parent = nullptr);

  // The solid drawn (not owned); the camera goes back to its first place.
  void set_solid(const SolidScene* scene);
  const SolidCamera& camera() const { return camera_; }
  void set_camera(const SolidCamera& camera);
  // The projection for drawing the whole picture into `area`.
  SolidProjection projection_for(const QRectF& area) const;
  // The projection the widget draws with at its present size.
  SolidProjection projection() const { return projection_for(QRectF(rect())); }
  // Turns the solid by `yaw` and tilts it by `pitch` (radians); the tilt stays
  // within a quarter turn up or down.
  void turn(double yaw, double pitch);
  // Zooms by `factor` (above 1 closer), within kSmallestZoom..kLargestZoom.
  void zoom_by(double factor);
  void render_picture(QPainter& painter, const QRectF& area) const override;

  static constexpr double kSmallestZoom = 0.25;
  static constexpr double kLargestZoom = 40.0;
  // Radians turned for each pixel dragged.
  static constexpr double kTurnPerPixel = 0.01;

 public slots:
  // Back to the first camera: the whole solid in view.
  void fit_to_view() override;

 protected:
  // Draws the whole solid at each paint: a turn changes every part of it.
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const SolidScene* solid_ = nullptr;
  SolidCamera camera_;
  bool turning_ = false;
  QPointF turn_from_;
};

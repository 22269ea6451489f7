// Turning, zooming and drawing the solid view.
#include "solid_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Room around the solid, in pixels.
constexpr double kRoom = 10.0;
constexpr double kSteepest = 1.5;  // the largest tilt, just short of a quarter turn

}  // namespace

// The camera starts as SolidCamera's default. With no solid set, render_picture still paints the
// white ground and the frame.
SolidCanvas::SolidCanvas(QWidget* parent) : PictureCanvas(parent) {}

void SolidCanvas::set_solid(const SolidScene* scene) {
  solid_ = scene;
  fit_to_view();
}

// The one place that stores a camera: set_solid, fit_to_view, turn and zoom_by all end here, so
// the tilt and zoom limits hold however the view is changed, and each change asks for a repaint.
void SolidCanvas::set_camera(const SolidCamera& camera) {
  camera_ = camera;
  camera_.pitch = std::max(-kSteepest, std::min(camera_.pitch, kSteepest));
  camera_.zoom = std::max(kSmallestZoom, std::min(camera_.zoom, kLargestZoom));
  update();
}

void SolidCanvas::fit_to_view() { set_camera(SolidCamera()); }

SolidProjection SolidCanvas::projection_for(const QRectF& area) const {
  SolidProjection projection;
  if (solid_ != nullptr) projection.view = solid_->view_box();
  projection.camera = camera_;
  projection.target = area.adjusted(kRoom, kRoom, -kRoom, -kRoom);
  return projection;
}

void SolidCanvas::turn(double yaw, double pitch) {
  SolidCamera turned = camera_;
  // Brings the yaw back into -pi..pi, so that long dragging does not let it grow: 3.0 + 0.5 = 3.5
  // becomes about -2.78, the same view.
  turned.yaw = std::remainder(turned.yaw + yaw, 2.0 * M_PI);
  turned.pitch += pitch;
  set_camera(turned);
}

void SolidCanvas::zoom_by(double factor) {
  SolidCamera zoomed = camera_;
  zoomed.zoom *= factor;
  set_camera(zoomed);
}

void SolidCanvas::render_picture(QPainter& painter, const QRectF& area) const {
  const SolidProjection projection = projection_for(area);
  painter.save();
  painter.setFont(picture_font());
  painter.fillRect(area, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (solid_ != nullptr) {
    painter.save();
    // Keeps a zoomed solid inside the frame. The inner save and restore lift the clip again before
    // the frame itself is drawn, and drop the pen and brush that the scene leaves set.
    painter.setClipRect(projection.target);
    solid_->paint(painter, projection);
    painter.restore();
  }
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(projection.target);
  painter.restore();
}

void SolidCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  render_picture(painter, QRectF(rect()));
}

void SolidCanvas::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel. Each notch multiplies the zoom by 1.2, so 240
  // gives 1.44 and -120 gives 1/1.2; finer wheels give fractions of a step.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0.0) zoom_by(std::pow(1.2, steps));
  event->accept();
}

void SolidCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  turning_ = true;
  turn_from_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void SolidCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (turning_) {
    const QPointF moved = event->position() - turn_from_;
    // The start moves along with the pointer, so each event turns only by the distance since the
    // last one.
    turn_from_ = event->position();
    // Dragging right turns the near side to the right; dragging down tilts it towards the viewer.
    turn(-kTurnPerPixel * moved.x(), kTurnPerPixel * moved.y());
    return;
  }
  const QString tip =
      solid_ == nullptr ? QString() : solid_->tip_at(event->position(), projection());
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), tip, this);
  }
}

void SolidCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  turning_ = false;
  setCursor(Qt::OpenHandCursor);
}

// Axes, ticks, zoom and pan of the picture window's canvas.
#include "picture_canvas.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "decision_space.h"

namespace {

// Room around the plot for the tick labels and the axis titles, in pixels.
constexpr double kLeftRoom = 64.0;
constexpr double kBottomRoom = 44.0;
constexpr double kTopRoom = 14.0;
constexpr double kRightRoom = 18.0;
// The smallest view width or height, relative to its coordinates: closer
// than this double precision cannot place a tick.
constexpr double kFinestView = 1e-12;
constexpr double kWidestView = 1e18;

// Adding up steps leaves rounding residue near the origin; anything below a billionth of a step is
// printed as 0 instead of something like 1e-17.
QString tick_text(double value, double step) {
  if (std::fabs(value) < 1e-9 * step) value = 0.0;
  return QString::number(value, 'g', 10);
}

// True when the box can be drawn: finite, not inside out, neither too fine nor too wide.
bool drawable(const Box& box) {
  // The fineness limit is relative to the largest coordinate, taken as at least 1: around 1000 a
  // side must be longer than 1e-9. A box turned inside out has a negative width and fails the same
  // test.
  const double size =
      std::max({std::fabs(box.x0), std::fabs(box.x1), std::fabs(box.y0), std::fabs(box.y1), 1.0});
  return std::isfinite(size) && box.width() > kFinestView * size &&
         box.height() > kFinestView * size && box.width() < kWidestView &&
         box.height() < kWidestView;
}

}  // namespace

QString picture_number(double value) {
  if (std::fabs(value) >= 1e7) return QString::number(value, 'g', 10);
  QString text = QString::number(value, 'f', 4);
  // Zeros are cut only behind a decimal point, and the loop stops at the point, so 100.0000 ends
  // as 100 and not as 1.
  if (text.contains('.')) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
  }
  // A tiny negative value such as -0.00001 is rounded to -0.0000 and trimmed to -0, so the sign is
  // dropped here.
  return text == "-0" ? "0" : text;
}

QString picture_point(Point2 p) {
  return QString("(%1, %2)").arg(picture_number(p.x), picture_number(p.y));
}

// The direction is scaled to pixels before it is normalised, because the axes may have different
// scales, and y is negated since pixels count downwards. A zero direction gives (0, 0), which
// LabelLayout::place reads as no preference.
QPointF ViewTransform::pixel_direction(Point2 d, double length) const {
  const double px = d.x * x_scale();
  const double py = -d.y * y_scale();
  const double norm = std::hypot(px, py);
  if (!(norm > 0.0)) return {0.0, 0.0};
  return {length * px / norm, length * py / norm};
}

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
  // Without tracking, move events would arrive only while a button is held, and hovering would
  // show no tips.
  setMouseTracking(true);
  setMinimumSize(360, 300);
  // Qt then skips clearing the widget, which holds because paintEvent covers it all with a layer
  // whose ground is filled white.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
}

// The canvas keeps the bare pointer and uses it at each paint and mouse move, so the scene must
// stay alive while it is set.
void PictureCanvas::set_scene(const Scene* scene) {
  scene_ = scene;
  fit_to_view();
}

void PictureCanvas::set_view(const Box& view) {
  if (!drawable(view)) return;  // a zoom past what double precision can show stays where it was
  view_ = view;
  update();
}

void PictureCanvas::fit_to_view() {
  if (scene_ != nullptr) set_view(scene_->fitted_view());
}

// The plot is the area less the room for labels: an area of 664 by 358 leaves 582 by 300.
ViewTransform PictureCanvas::transform_for(const QRectF& area) const {
  ViewTransform transform;
  transform.view = view_;
  transform.target = area.adjusted(kLeftRoom, kTopRoom, -kRightRoom, -kBottomRoom);
  return transform;
}

// A size in points would come out differently on devices of another resolution; fixing it in
// pixels keeps the text in step with the layout, which is in pixels too.
QFont PictureCanvas::picture_font() const {
  QFont shown = font();
  if (shown.pixelSize() <= 0) shown.setPixelSize(std::max(1, QFontInfo(shown).pixelSize()));
  return shown;
}

// Draws both layers straight to the painter, past the cached image that paintEvent uses.
void PictureCanvas::render_picture(QPainter& painter, const QRectF& area) const {
  render_under(painter, area);
  render_over(painter, area);
}

void PictureCanvas::render_under(QPainter& painter, const QRectF& area) const {
  const ViewTransform transform = transform_for(area);
  const QRectF plot = transform.target;
  painter.save();
  painter.setFont(picture_font());
  painter.fillRect(area, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Grid and tick labels.
  const double x_step = nice_step(view_.width(), std::max(2, int(plot.width() / 90)));
  // About one tick for every 60 pixels of height is asked for, and never fewer than two.
  const double y_step = nice_step(view_.height(), std::max(2, int(plot.height() / 60)));
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(QColor(232, 232, 232), 0));
  // The first tick is the first multiple of the step in view: from -3.2 with a step of 2,
  // ceil(-1.6) is -1 and the ticks begin at -2.
  for (double x = std::ceil(view_.x0 / x_step) * x_step; x <= view_.x1; x += x_step) {
    const double px = transform.to_pixel({x, view_.y0}).x();
    painter.setPen(QPen(QColor(232, 232, 232), 0));
    painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    painter.setPen(Qt::black);
    const QString text = tick_text(x, x_step);
    painter.drawText(QPointF(px - metrics.horizontalAdvance(text) / 2, plot.bottom() + 16), text);
  }
  for (double y = std::ceil(view_.y0 / y_step) * y_step; y <= view_.y1; y += y_step) {
    const double py = transform.to_pixel({view_.x0, y}).y();
    painter.setPen(QPen(QColor(232, 232, 232), 0));
    painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
    painter.setPen(Qt::black);
    const QString text = tick_text(y, y_step);
    painter.drawText(QPointF(plot.left() - 6 - metrics.horizontalAdvance(text), py + 4), text);
  }

  // The axes through the origin, where they are in view.
  painter.setPen(QPen(QColor(90, 90, 90), 1.2));
  if (view_.x0 <= 0.0 && view_.x1 >= 0.0) {
    const double px = transform.to_pixel({0.0, 0.0}).x();
    painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
  }
  if (view_.y0 <= 0.0 && view_.y1 >= 0.0) {
    const double py = transform.to_pixel({0.0, 0.0}).y();
    painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
  }

  // The clip keeps the scene inside the plot; the inner save and restore lift it again for
  // whatever is drawn afterwards.
  if (scene_ != nullptr) {
    painter.save();
    painter.setClipRect(plot);
    scene_->paint_under(painter, transform);
    painter.restore();
  }
  painter.restore();
}

void PictureCanvas::render_over(QPainter& painter, const QRectF& area) const {
  const ViewTransform transform = transform_for(area);
  const QRectF plot = transform.target;
  painter.save();
  painter.setFont(picture_font());
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (scene_ != nullptr) {
    painter.save();
    painter.setClipRect(plot);
    scene_->paint_over(painter, transform);
    painter.restore();
    // Axis titles.
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 22), Qt::AlignHCenter,
                     scene_->x_title());
    painter.save();
    // After the turn by -90 degrees x runs up the screen, so the rectangle is as wide as the plot
    // is high and centred on its middle.
    painter.translate(area.left() + 14, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -12, plot.height(), 22), Qt::AlignHCenter,
                     scene_->y_title());
    painter.restore();
  }
  // The frame is drawn last and unclipped, so nothing in the scene covers it.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.restore();
}

// The world point under the pointer keeps its pixel. With a view from 0 to 10, the pointer at 4
// and factor 2, the new view runs from 2 to 7, and 4 is again 40 percent of the way across.
void PictureCanvas::zoom(double factor, QPointF pixel) {
  const ViewTransform now = transform();
  const Point2 fixed = now.to_world(pixel);
  set_view({fixed.x - (fixed.x - view_.x0) / factor, fixed.y - (fixed.y - view_.y0) / factor,
            fixed.x + (view_.x1 - fixed.x) / factor, fixed.y + (view_.y1 - fixed.y) / factor});
}

// Whatever changes the drawing of render_under has to be part of this key, or an old layer stays
// on screen. Exact comparison of the doubles works because the key holds a copy of view_.
bool PictureCanvas::under_is_current() const {
  const Box& view = under_key_.view;
  return !under_.isNull() && under_key_.scene == scene_ && view.x0 == view_.x0 &&
         view.y0 == view_.y0 && view.x1 == view_.x1 && view.y1 == view_.y1 &&
         under_key_.size == size() && under_key_.pixel_ratio == devicePixelRatioF() &&
         under_key_.font == picture_font().key();
}

// The lower layer is redrawn only when its key has changed; the upper one is drawn at each paint.
void PictureCanvas::paintEvent(QPaintEvent*) {
  const QRectF area(rect());
  if (!under_is_current()) {
    const double ratio = devicePixelRatioF();
    // The image is sized in device pixels, 600 by 450 for a widget of 400 by 300 at ratio 1.5;
    // setting the ratio on it lets the layer be painted in widget coordinates.
    under_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    under_.setDevicePixelRatio(ratio);
    QPainter layer(&under_);
    render_under(layer, area);
    under_key_ = {scene_, view_, size(), ratio, picture_font().key()};
  }
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), under_);
  render_over(painter, area);
}

void PictureCanvas::wheelEvent(QWheelEvent* event) {
  // One notch of a common wheel is 120 units. Because the factor is a power of 1.2, a notch back
  // undoes a notch forward, and finer devices zoom by fractions of a notch.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0.0) zoom(std::pow(1.2, steps), event->position());
  event->accept();
}

void PictureCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  drag_from_ = event->position();
  // The view at the press is kept, and each move shifts from it by the whole distance so far, so
  // rounding does not build up over a long drag.
  drag_view_ = view_;
  setCursor(Qt::ClosedHandCursor);
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* event) {
  const ViewTransform now = transform();
  if (dragging_) {
    const double dx = (event->position().x() - drag_from_.x()) / now.x_scale();
    const double dy = (event->position().y() - drag_from_.y()) / now.y_scale();
    // The view moves against the pointer: 50 pixels to the right at 10 pixels per unit lowers both
    // x limits by 5. For y the sign is reversed, since pixels count downwards.
    set_view({drag_view_.x0 - dx, drag_view_.y0 + dy, drag_view_.x1 - dx, drag_view_.y1 + dy});
    return;
  }
  const QString tip = scene_ == nullptr ? QString() : scene_->tip_at(event->position(), now);
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), tip, this);
  }
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
}

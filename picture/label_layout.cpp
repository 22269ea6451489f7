// Placing the labels of a picture on free spots beside their anchors.
#include "label_layout.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Padding of a label's backing around its text, in pixels.
constexpr double kPadX = 6.0;
constexpr double kPadY = 2.0;
// How much farther out a label may go when no spot next to its anchors is free.
constexpr double kGapSteps[] = {1.0, 2.2, 3.6};

struct Side {
  double dx;
  double dy;
};
constexpr Side kSides[] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

LabelLayout::LabelLayout(const QRectF& bounds, const QFontMetricsF& metrics)
    : bounds_(bounds), metrics_(metrics) {}

QSizeF LabelLayout::label_size(const QString& text) const {
  return {metrics_.horizontalAdvance(text) + kPadX, metrics_.height() + kPadY};
}

void LabelLayout::add_marker(QPointF centre, double radius) {
  if (!bounds_.contains(centre)) return;
  obstacles_.emplace_back(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
}

void LabelLayout::add_note(const QString& text, const QColor& color) {
  if (text.isEmpty()) return;
  const double width = std::max(40.0, bounds_.width() - 16.0);
  const QRectF text_rect =
      metrics_.boundingRect(QRectF(0, 0, width - kPadX, 1e6), Qt::TextWordWrap, text);
  const QRectF rect(bounds_.topLeft() + QPointF(8, 8),
                    QSizeF(text_rect.width() + kPadX, text_rect.height() + kPadY));
  labels_.push_back({text, color, rect});
  wrapped_.push_back(true);
  obstacles_.push_back(rect);
}

bool LabelLayout::free(const QRectF& rect) const {
  if (!bounds_.contains(rect)) return false;
  for (const PlacedLabel& label : labels_) {
    if (label.rect.intersects(rect)) return false;
  }
  for (const QRectF& obstacle : obstacles_) {
    if (obstacle.intersects(rect)) return false;
  }
  return true;
}

bool LabelLayout::place(const QStringList& texts, const QColor& color,
                        const std::vector<QPointF>& anchors, double gap, QPointF prefer) {
  std::vector<Side> sides(std::begin(kSides), std::end(kSides));
  if (prefer != QPointF()) {
    auto lean = [prefer](const Side& side) {
      return (side.dx * prefer.x() + side.dy * prefer.y()) / std::hypot(side.dx, side.dy);
    };
    std::stable_sort(sides.begin(), sides.end(),
                     [&lean](const Side& p, const Side& q) { return lean(p) > lean(q); });
  }
  for (const QString& text : texts) {
    const QSizeF size = label_size(text);
    for (double step : kGapSteps) {
      const double off = gap * step;
      for (const QPointF& anchor : anchors) {
        if (!bounds_.contains(anchor)) continue;
        for (const Side& side : sides) {
          const QPointF centre = anchor + QPointF(side.dx * (off + size.width() / 2),
                                                  side.dy * (off + size.height() / 2));
          const QRectF rect(centre - QPointF(size.width() / 2, size.height() / 2), size);
          if (!free(rect)) continue;
          labels_.push_back({text, color, rect});
          wrapped_.push_back(false);
          return true;
        }
      }
    }
  }
  return false;
}

const PlacedLabel* LabelLayout::find(const QString& start) const {
  for (const PlacedLabel& label : labels_) {
    if (label.text.startsWith(start)) return &label;
  }
  return nullptr;
}

void LabelLayout::draw(QPainter& painter) const {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (size_t k = 0; k < labels_.size(); ++k) {
    const PlacedLabel& label = labels_[k];
    painter.fillRect(label.rect, QColor(255, 255, 255, 225));
    painter.setPen(label.color);
    const int flags = wrapped_[k] ? int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap)
                                  : int(Qt::AlignCenter);
    painter.drawText(label.rect.adjusted(kPadX / 2, kPadY / 2, -kPadX / 2, -kPadY / 2), flags,
                     label.text);
  }
  painter.restore();
}

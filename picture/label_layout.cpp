// Placing the labels of a picture on free spots beside their anchors.
#include "label_layout.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Padding of a label's backing around its text, in pixels.
constexpr double kPadX = 6.0;
constexpr double kPadY = 2.0;
// The side of a cell of the grid that finds a spot's neighbours, in pixels, and
// the most cells along a side.
constexpr double kCell = 40.0;
// On plots more than 8000 pixels long the count stops at 200 and the cells grow instead: 10000
// pixels would need 250 cells of 40, and get 200 of 50.
constexpr int kMostCells = 200;
// How much farther out a label may go when no spot next to its anchors is free.
constexpr double kGapSteps[] = {1.0, 2.8};

// True when the two rectangles share more than an edge (QRectF::intersects, inline).
inline bool overlaps(const QRectF& a, const QRectF& b) {
  // The comparisons are strict, so two labels may touch along an edge and both count as free.
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
         b.top() < a.bottom();
}

// Here edges may coincide: a label flush with the border of the plot still lies inside it.
inline bool inside(const QRectF& outer, const QRectF& inner) {
  return inner.left() >= outer.left() && inner.right() <= outer.right() &&
         inner.top() >= outer.top() && inner.bottom() <= outer.bottom();
}

struct Side {
  double dx;
  double dy;
};
// In pixel coordinates y grows downwards, so {1, -1} is up and to the right. The order is the
// order of preference when no direction is given, and it breaks ties when one is.
constexpr Side kSides[] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

LabelLayout::LabelLayout(const QRectF& bounds, const QFontMetricsF& metrics,
                         QHash<QString, double>* widths)
    : bounds_(bounds), metrics_(metrics), widths_(widths) {
  columns_ = std::clamp(static_cast<int>(std::ceil(bounds.width() / kCell)), 1, kMostCells);
  rows_ = std::clamp(static_cast<int>(std::ceil(bounds.height() / kCell)), 1, kMostCells);
  cells_.resize(static_cast<size_t>(columns_) * rows_);
}

// Indices are clamped to the grid, so a marker reaching past the border is filed in the edge
// cells. Two rectangles that overlap within the bounds therefore share at least one cell, which is
// what lets is_free look at these cells alone.
void LabelLayout::cells_of(const QRectF& rect, int& c0, int& c1, int& r0, int& r1) const {
  const double cell_width = bounds_.width() / columns_;
  const double cell_height = bounds_.height() / rows_;
  auto index = [](double offset, double size, int count) {
    // Empty bounds give cells of size zero; everything then goes to cell 0 instead of being
    // divided by zero.
    if (!(size > 0.0)) return 0;
    return std::clamp(static_cast<int>(std::floor(offset / size)), 0, count - 1);
  };
  c0 = index(rect.left() - bounds_.left(), cell_width, columns_);
  c1 = index(rect.right() - bounds_.left(), cell_width, columns_);
  r0 = index(rect.top() - bounds_.top(), cell_height, rows_);
  r1 = index(rect.bottom() - bounds_.top(), cell_height, rows_);
}

void LabelLayout::take(const QRectF& rect) {
  const int number = static_cast<int>(taken_.size());
  taken_.push_back(rect);
  int c0, c1, r0, r1;
  cells_of(rect, c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) cells_[static_cast<size_t>(r) * columns_ + c].push_back(number);
  }
}

// The cache holds bare widths without padding and has no key for the font, so a caller must not
// reuse it with other metrics.
QSizeF LabelLayout::label_size(const QString& text) const {
  if (widths_ == nullptr)
    return {metrics_.horizontalAdvance(text) + kPadX, metrics_.height() + kPadY};
  auto known = widths_->constFind(text);
  if (known == widths_->constEnd()) known = widths_->insert(text, metrics_.horizontalAdvance(text));
  return {*known + kPadX, metrics_.height() + kPadY};
}

void LabelLayout::add_marker(QPointF centre, double radius) {
  if (!bounds_.contains(centre)) return;
  obstacles_.emplace_back(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
  take(obstacles_.back());
}

void LabelLayout::add_note(const QString& text, const QColor& color) {
  if (text.isEmpty()) return;
  const double width = std::max(40.0, bounds_.width() - 16.0);
  // The height of 1e6 leaves the wrapping unlimited downwards; the backing then shrinks to the
  // text actually measured.
  const QRectF text_rect =
      metrics_.boundingRect(QRectF(0, 0, width - kPadX, 1e6), Qt::TextWordWrap, text);
  const QRectF rect(bounds_.topLeft() + QPointF(8, 8),
                    QSizeF(text_rect.width() + kPadX, text_rect.height() + kPadY));
  // The note takes its place without asking is_free, so it has to be added before any label is
  // placed. labels_ and wrapped_ grow together, because draw reads both by the same index.
  labels_.push_back({text, color, rect});
  wrapped_.push_back(true);
  obstacles_.push_back(rect);
  take(rect);
}

bool LabelLayout::is_free(const QRectF& rect) const {
  if (!inside(bounds_, rect)) return false;
  int c0, c1, r0, r1;
  cells_of(rect, c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      for (int number : cells_[static_cast<size_t>(r) * columns_ + c]) {
        if (overlaps(taken_[number], rect)) return false;
      }
    }
  }
  return true;
}

// The loops rank the compromises: a longer text farther out beats a shorter one close by, and a
// near spot at a later anchor beats a far one at the first. With gap 4 the two distances are 4 and
// 11.2 pixels.
bool LabelLayout::place(const QStringList& texts, const QColor& color,
                        const std::vector<QPointF>& anchors, double gap, QPointF prefer) {
  std::vector<Side> sides(std::begin(kSides), std::end(kSides));
  if (prefer != QPointF()) {
    auto lean = [prefer](const Side& side) {
      // Dividing by the side's length compares directions only. For prefer (1, 0) right scores 1
      // and the diagonals 0.71; undivided, all three would tie at 1.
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
          // The gap runs from the anchor to the label's near edge: with off 4 and a width of 46,
          // the centre lies 27 pixels to the right and the left edge 4.
          const QPointF centre = anchor + QPointF(side.dx * (off + size.width() / 2),
                                                  side.dy * (off + size.height() / 2));
          const QRectF rect(centre - QPointF(size.width() / 2, size.height() / 2), size);
          if (!is_free(rect)) continue;
          labels_.push_back({text, color, rect});
          wrapped_.push_back(false);
          take(rect);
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

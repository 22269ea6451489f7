// The bar chart of the weights.

#include "weight_chart.h"

#include <QPainter>
#include <QPalette>

namespace {

constexpr int kBarHeight = 16;
constexpr int kGap = 4;
constexpr int kMargin = 6;

}  // namespace

WeightChart::WeightChart(QWidget* parent) : QWidget(parent) {
  setObjectName("WeightChart");
  setAccessibleName("Bar chart of the weights");
}

// The number of names decides the preferred height, so the layout is told as well as the painter.
void WeightChart::set_weights(const QStringList& names, const QVector<double>& weights) {
  names_ = names;
  weights_ = weights;
  updateGeometry();
  update();
}

QSize WeightChart::sizeHint() const {
  // Four names need 2 * 6 + 4 * (16 + 4) = 92 pixels of height.
  return QSize(320, 2 * kMargin + static_cast<int>(names_.size()) * (kBarHeight + kGap));
}

QSize WeightChart::minimumSizeHint() const { return QSize(200, sizeHint().height()); }

void WeightChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  const QFontMetrics metrics = painter.fontMetrics();
  int name_width = 0;
  for (const QString& name : names_)
    name_width = std::max(name_width, metrics.horizontalAdvance(name));
  const int value_width = metrics.horizontalAdvance("100.0 %");
  const int bar_left = kMargin + name_width + kGap * 2;
  // The bars keep at least 10 pixels when long names or a narrow widget use up the width.
  const int bar_room = std::max(10, width() - bar_left - value_width - kGap * 2 - kMargin);
  // Bars are scaled to the largest weight, not to 1: with 200 pixels of room, weights 0.5 and 0.25
  // get bars of 200 and 100. If no weight is above 0, the division is skipped.
  double largest = 0.0;
  for (double w : weights_) largest = std::max(largest, w);
  const QColor bar = palette().color(QPalette::Highlight);
  // Lists of different lengths are drawn up to the end of the shorter.
  for (int i = 0; i < names_.size() && i < weights_.size(); ++i) {
    const int top = kMargin + i * (kBarHeight + kGap);
    const QRect label(kMargin, top, name_width, kBarHeight);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, names_[i]);
    const int length = largest > 0 ? static_cast<int>(bar_room * weights_[i] / largest + 0.5) : 0;
    // A weight of 0 still gets a bar one pixel wide.
    painter.fillRect(QRect(bar_left, top + 2, std::max(1, length), kBarHeight - 4), bar);
    const QRect value(bar_left + length + kGap, top, value_width + kGap, kBarHeight);
    painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(100.0 * weights_[i], 'f', 1) + " %");
  }
}

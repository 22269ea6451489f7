// The placement of the pictures' labels: each label goes to the first free
// spot among candidate positions beside its anchors, so that no label covers
// another label, a marker or the note.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

// A label as drawn: its text and colour on a white backing filling `rect`.
struct PlacedLabel {
  QString text;
  QColor color;
  QRectF rect;
};

class LabelLayout {
 public:
  // Labels go inside `bounds` (the plot), measured with `metrics`; with
  // `widths`, the widths of texts measured before with the same metrics, kept
  // from one layout to the next (texts measured here are added).
  LabelLayout(const QRectF& bounds, const QFontMetricsF& metrics,
              QHash<QString, double>* widths = nullptr);

  // The size of a label's backing for `text`.
  QSizeF label_size(const QString& text) const;
  // A round marker no label may cover; ignored when its centre is out of bounds.
  void add_marker(QPointF centre, double radius);
  // The note: `text` wrapped to the width of the bounds at their top left,
  // drawn as a label and kept free of every other label.
  void add_note(const QString& text, const QColor& color);

  // Places the first of `texts` that finds a free spot (a long text, then
  // shorter ones) beside one of `anchors`, tried in order: at each of the
  // eight sides of the anchor, `gap` pixels off and then farther out, the
  // sides nearest the pixel direction `prefer` first (right first when it is
  // (0, 0)). Anchors outside the bounds are passed over. False when no spot
  // is free: the label is not drawn.
  bool place(const QStringList& texts, const QColor& color, const std::vector<QPointF>& anchors,
             double gap, QPointF prefer = QPointF());

  const std::vector<PlacedLabel>& labels() const { return labels_; }
  const std::vector<QRectF>& obstacles() const { return obstacles_; }
  // The label whose text starts with `start`; nullptr when none was placed.
  const PlacedLabel* find(const QString& start) const;
  // Draws every label placed, the note first.
  void draw(QPainter& painter) const;

 private:
  // True when `rect` lies in the bounds and meets nothing taken.
  bool is_free(const QRectF& rect) const;
  // Marks `rect` as taken, in every cell of the grid it meets.
  void take(const QRectF& rect);
  // The grid cells `rect` meets, as first and last column and row.
  void cells_of(const QRectF& rect, int& c0, int& c1, int& r0, int& r1) const;

  QRectF bounds_;
  QFontMetricsF metrics_;
  QHash<QString, double>* widths_;
  std::vector<PlacedLabel> labels_;
  std::vector<QRectF> obstacles_;
  std::vector<bool> wrapped_;  // by label: the note, drawn with word wrap
  // Every rectangle taken (labels and obstacles), and by grid cell of the
  // bounds the ones that meet it, so that a spot is tried against its neighbours only.
  std::vector<QRectF> taken_;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<std::vector<int>> cells_;
};

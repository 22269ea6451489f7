#pragma once
// A bar chart of the weights: one bar a criterion, its length the weight.

#include <QStringList>
#include <QVector>
#include <QWidget>

class WeightChart : public QWidget {
  Q_OBJECT

 public:
  explicit WeightChart(QWidget* parent = nullptr);

  // Names and weights (each 0..1) of the criteria, in their order.
  void set_weights(const QStringList& names, const QVector<double>& weights);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList names_;
  QVector<double> weights_;
};

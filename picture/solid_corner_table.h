// The corner table of the solid view: every corner of the polytope with its
// coordinates, each objective's value there and the planes through it; the
// corner of the step shown is highlighted.
#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "decision_polytope.h"

// A corner table's cell for `role` other than its text: aligned right (a
// number) or left, shaded and bold on the corner shown; empty for other roles.
QVariant corner_cell_look(int role, bool right_aligned, bool shown);

class SolidCornerModel : public QAbstractTableModel {
 public:
  // Reads `polytope`, which must outlive the model.
  SolidCornerModel(const DecisionPolytope& polytope, QObject* parent);

  // Highlights the row of the corner at `point` (none when no corner is there).
  void highlight(std::optional<Point3> point);
  int highlighted() const { return highlighted_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  int objective_count() const { return static_cast<int>(polytope_.objectives.size()); }
  QString cell(int row, int column) const;

  const DecisionPolytope& polytope_;
  int highlighted_ = -1;
};

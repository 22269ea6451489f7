// The corners of the polytope as a table for the step pane.
#include "solid_corner_table.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include "picture_canvas.h"

namespace {

const QColor kShownCorner{226, 208, 245};

}  // namespace

QVariant corner_cell_look(int role, bool right_aligned, bool shown) {
  switch (role) {
    case Qt::TextAlignmentRole:
      return right_aligned ? int(Qt::AlignRight | Qt::AlignVCenter)
                           : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      return shown ? QVariant(kShownCorner) : QVariant();
    case Qt::FontRole:
      if (shown) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    default:
      return {};
  }
}

SolidCornerModel::SolidCornerModel(const DecisionPolytope& polytope, QObject* parent)
    : QAbstractTableModel(parent), polytope_(polytope) {}

void SolidCornerModel::highlight(std::optional<Point3> point) {
  int row = -1;
  // The test of `point` in the loop condition keeps an empty optional from being dereferenced; the
  // row then stays -1 and the highlight is cleared.
  for (size_t k = 0; point && k < polytope_.corners.size(); ++k) {
    if (same_point(polytope_.corners[k].at, *point)) row = static_cast<int>(k);
  }
  if (row == highlighted_) return;
  highlighted_ = row;
  // The changed range is the whole table, which covers both the row that loses the highlight and
  // the one that gains it. An empty table has no valid index to report.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SolidCornerModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(polytope_.corners.size());
}

int SolidCornerModel::columnCount(const QModelIndex& parent) const {
  // The corner's name, three coordinates and the planes make five; each objective adds one before
  // the planes, so two objectives give seven columns.
  return parent.isValid() ? 0 : 5 + objective_count();
}

QVariant SolidCornerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool shown = index.row() == highlighted_;
  if (role == Qt::DisplayRole) return cell(index.row(), index.column());
  // Coordinates and objective values are aligned right: columns 1 to 5 with two objectives. The
  // name and the planes stay left.
  return corner_cell_look(role, index.column() >= 1 && index.column() <= 3 + objective_count(),
                          shown);
}

QVariant SolidCornerModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  const int k = objective_count();
  if (section == 0) return QString("corner");
  if (section <= 3) return QString::fromStdString(polytope_.names[section - 1]);
  // Section 4 is the first objective, so section - 3 counts them from Z1.
  if (section < 4 + k) return k > 1 ? QString("Z%1").arg(section - 3) : QString("Z");
  return QString("planes");
}

QString SolidCornerModel::cell(int row, int column) const {
  const SolidCorner& corner = polytope_.corners[row];
  const int k = objective_count();
  // Row 0 is A, row 25 is Z and row 26 is A27. The scene's corner_name follows the same rule, so
  // change both together.
  if (column == 0) return row < 26 ? QString(QChar('A' + row)) : QString("A%1").arg(row + 1);
  if (column == 1) return picture_number(corner.at.x);
  if (column == 2) return picture_number(corner.at.y);
  if (column == 3) return picture_number(corner.at.z);
  if (column < 4 + k) return picture_number(polytope_.objectives[column - 4].value_at(corner.at));
  QStringList names;
  for (int plane : corner.planes) {
    const BoundingPlane& bounding = polytope_.planes[plane];
    // A plane with row 0 is given by its equation, the others by their label.
    names << QString::fromStdString(bounding.row == 0 ? bounding.equation : bounding.label);
  }
  return names.join(", ");
}

// The cells of a step's table kept small: by row, only the entries that are not zero.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// A table of rows of equal width, read as cells[row][column]. A tableau of
// many slack columns is mostly zeros and unit entries, so each row keeps its
// nonzero entries (a negative zero included) by increasing column, and every
// other cell reads 0.0: the values read back are the ones stored, bit for bit.
class StepCells {
 public:
  // One row of the table: cell `column` in 0..size()-1.
  class Row {
   public:
    Row(const StepCells& cells, size_t row) : cells_(cells), row_(row) {}
    double operator[](size_t column) const { return cells_.cell(row_, column); }
    size_t size() const { return cells_.columns_; }

   private:
    const StepCells& cells_;
    size_t row_;
  };

  size_t size() const { return row_start_.size() - 1; }
  bool empty() const { return size() == 0; }
  size_t columns() const { return columns_; }
  Row operator[](size_t row) const { return Row(*this, row); }
  // The cell at (row, column); 0.0 for one not stored.
  double cell(size_t row, size_t column) const;
  // How many entries the table keeps.
  size_t stored() const { return values_.size(); }

  // Every row `columns` wide; set before the first row is added.
  void set_columns(size_t columns) { columns_ = columns; }
  // Opens a new last row, all zeros until entries are added to it.
  void add_row() { row_start_.push_back(row_start_.back()); }
  // Cell `column` of the last row; columns of a row in increasing order. A plain
  // zero is not kept: every cell not stored reads it.
  void add_entry(size_t column, double value) {
    if (value == 0.0 && !std::signbit(value)) return;
    column_of_.push_back(column);
    values_.push_back(value);
    ++row_start_.back();
  }
  // Room for `entries` entries in all.
  void reserve(size_t entries) {
    column_of_.reserve(entries);
    values_.reserve(entries);
  }
  // Adds a column after the last one, row r taking column_values[r].
  void append_column(const std::vector<double>& column_values);

 private:
  size_t columns_ = 0;
  std::vector<size_t> row_start_{0};  // row r's entries are [row_start_[r], row_start_[r + 1])
  std::vector<size_t> column_of_;
  std::vector<double> values_;
};

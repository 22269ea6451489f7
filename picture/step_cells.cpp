// Storing and reading the nonzero cells of a step's table.
#include "step_cells.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// True for a value a cell must keep: anything but +0.0, which every cell not stored reads.
bool kept(double value) { return value != 0.0 || std::signbit(value); }

}  // namespace

// Binary search over the row's slice of column_of_, so it relies on add_entry having been called
// with increasing columns.
double StepCells::cell(size_t row, size_t column) const {
  if (row >= size()) return 0.0;
  const auto first = column_of_.begin() + static_cast<std::ptrdiff_t>(row_start_[row]);
  const auto last = column_of_.begin() + static_cast<std::ptrdiff_t>(row_start_[row + 1]);
  const auto at = std::lower_bound(first, last, column);
  if (at == last || *at != column) return 0.0;
  return values_[static_cast<size_t>(at - column_of_.begin())];
}

// Entries of all rows lie back to back, so one more in row r shifts every later row; the arrays
// are therefore rebuilt in one pass.
void StepCells::append_column(const std::vector<double>& column_values) {
  const size_t rows = size();
  std::vector<size_t> starts{0};
  std::vector<size_t> columns;
  std::vector<double> values;
  columns.reserve(column_of_.size() + rows);
  values.reserve(values_.size() + rows);
  for (size_t r = 0; r < rows; ++r) {
    for (size_t k = row_start_[r]; k < row_start_[r + 1]; ++k) {
      columns.push_back(column_of_[k]);
      values.push_back(values_[k]);
    }
    // Rows beyond a short column_values get 0.0, which is not stored; surplus values are ignored.
    const double value = r < column_values.size() ? column_values[r] : 0.0;
    if (kept(value)) {
      // columns_ is still the old width here, the new column's index, so the row stays sorted.
      columns.push_back(columns_);
      values.push_back(value);
    }
    // Starts {0, 2, 3} with new values {5, 0} become {0, 3, 4}.
    starts.push_back(columns.size());
  }
  ++columns_;
  row_start_ = std::move(starts);
  column_of_ = std::move(columns);
  values_ = std::move(values);
}

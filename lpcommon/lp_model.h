// The LP model as read from a model file, and the dense table it is stored in.
#pragma once

#include <string>
#include <vector>

// A dense table of doubles addressed as table[row][column], both counted from 0.
class Table {
 public:
  Table() = default;
  Table(int rows, int columns) { resize(rows, columns); }

  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0);
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  double* operator[](int row) { return cells_.data() + static_cast<size_t>(row) * columns_; }
  const double* operator[](int row) const {
    return cells_.data() + static_cast<size_t>(row) * columns_;
  }

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<double> cells_;
};

// One model. Lists count from 1; element 0 is unused.
//
// matrix rows: 0 the working objective (filled by the frame), 1..m the
// constraints, m+1..m+k the objective rows in file order. Column 0 holds the
// right-hand side of a constraint (0 in an objective row), columns 1..n the
// coefficients of the variables.
// Whether an objective row is maximised or minimised (kNone: no row, as in
// element 0 of the lists that count from 1).
enum class ObjectiveSense { kNone = 0, kMaximise = 1, kMinimise = 2 };

struct LpModel {
  std::string title;
  int var_count = 0;
  std::vector<std::string> var_name{""};
  int constraint_count = 0;
  int objective_count = 0;
  std::vector<ObjectiveSense> objective_kind{ObjectiveSense::kNone};  // 1..k
  std::vector<char> relation{0};                                      // '<', '=' or '>'
  Table matrix;
  int unrestricted_count = 0;
  std::vector<int> unrestricted{0};
  // The variables of the `int` section, each once, in the order first named.
  int integer_count = 0;
  std::vector<int> integer{0};
};

// Whether variable `j` (1..n) carries an integer condition.
inline bool is_integer_variable(const LpModel& model, int j) {
  for (int f = 1; f <= model.integer_count; ++f) {
    if (model.integer[f] == j) return true;
  }
  return false;
}

/*
 * Gives each constraint row a column to start the simplex from. The layout passes over the rows
 * twice: the first pass fixes signs and looks for unit columns, which settles how many surplus
 * columns there are, and only then can the second number the slack and artificial columns behind
 * them. The starting nonbasic list is read off the finished layout.
 */
#include "working_columns.h"

namespace {

// The first of the columns 1..last with exactly 1.0 in row i and exactly 0 in
// every other constraint row (row 0 is not looked at); 0 when there is none.
int find_unit_column(const Table& rows, int m, int i, int last) {
  for (int j = 1; j <= last; ++j) {
    if (rows[i][j] != 1.0) continue;
    bool unit = true;
    for (int k = 1; k <= m && unit; ++k) {
      if (k != i && rows[k][j] != 0.0) unit = false;
    }
    if (unit) return j;
  }
  return 0;
}

}  // namespace

void lay_out_working_columns(Table& rows, int m, int nx, int unit_search,
                             const std::vector<char>& relation, std::vector<int>& row_negated,
                             std::vector<int>& artificial_row, std::vector<std::string>* names,
                             WorkingColumns& layout) {
  std::vector<int> surplus_rows;
  layout.start_column.assign(m + 1, 0);
  layout.artificial_columns.assign(1, 0);
  int unit_columns = 0;
  for (int i = 1; i <= m; ++i) {
    char counts_as = relation[i];
    if (rows[i][0] < 0) {
      for (int j = 0; j <= nx; ++j) rows[i][j] = -rows[i][j];
      row_negated[i] = 1;
      counts_as = counts_as == '<' ? '>' : counts_as == '>' ? '<' : counts_as;
    }
    if (counts_as == '<') continue;
    if (counts_as == '>') surplus_rows.push_back(i);
    // Rows after i may still be negated later, which does no harm, since a zero stays zero. A
    // column found here is zero in the other constraint rows, so two rows never share one.
    layout.start_column[i] = find_unit_column(rows, m, i, unit_search);
    if (layout.start_column[i] != 0) {
      ++unit_columns;
    } else {
      artificial_row[i] = 1;
    }
  }
  const int p = static_cast<int>(surplus_rows.size());
  layout.surplus_count = p;
  // Each row without a unit column adds one column. With nx = 2, m = 3, one surplus row and no
  // unit columns, N = 2 + 3 + 1 - 0 = 6.
  layout.column_count = nx + m + p - unit_columns;

  layout.surplus_row.assign(1, 0);
  for (int k = 1; k <= p; ++k) {
    if (names != nullptr) (*names)[nx + k] = "SP" + std::to_string(k);
    rows[surplus_rows[k - 1]][nx + k] = -1.0;
    layout.surplus_row.push_back(surplus_rows[k - 1]);
  }
  int added = 0;
  int slack_count = 0;
  for (int i = 1; i <= m; ++i) {
    if (layout.start_column[i] != 0) continue;
    const int c = nx + p + (++added);
    rows[i][c] = 1.0;
    if (artificial_row[i]) {
      layout.artificial_columns.push_back(c);
      const int number = static_cast<int>(layout.artificial_columns.size()) - 1;
      if (names != nullptr) (*names)[c] = "AF" + std::to_string(number);
    } else if (names != nullptr) {
      (*names)[c] = "SK" + std::to_string(++slack_count);
    }
    layout.start_column[i] = c;
  }
}

void starting_nonbasic(const WorkingColumns& layout, int m, int nx, std::vector<int>& nonbasic) {
  std::vector<char> basic(layout.column_count + 1, 0);
  for (int i = 1; i <= m; ++i) basic[layout.start_column[i]] = 1;
  int position = 0;
  for (int j = 1; j <= nx; ++j) {
    if (!basic[j]) nonbasic[++position] = j;
  }
  // A surplus column holds -1.0 in its row and is never chosen as a starting column.
  for (int j = nx + 1; j <= nx + layout.surplus_count; ++j) nonbasic[++position] = j;
}

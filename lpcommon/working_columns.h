// The columns every simplex set-up adds after the model's own: surplus,
// slack and artificial columns, and the starting basis they give.
#pragma once

#include <string>
#include <vector>

#include "lp_model.h"

// The most working columns a set-up can make: the variables, the mirror
// columns of the free variables, and at most a surplus and a slack or
// artificial column per constraint row.
inline long long working_column_capacity(long long variables, long long free_variables,
                                         long long rows) {
  return variables + free_variables + 2 * rows;
}

// What the layout of the working columns decided. Lists count from 1.
struct WorkingColumns {
  int surplus_count = 0;                   // p: columns nx+1..nx+p
  int column_count = 0;                    // N, the last working column
  std::vector<int> start_column;           // 1..m: the row's starting basic column
  std::vector<int> surplus_row{0};         // 1..p: the row of surplus column nx+k
  std::vector<int> artificial_columns{0};  // in creation order
};

// Classifies the constraint rows 1..m of `rows` and lays out the added columns:
//  1. a row with a negative right-hand side (column 0) is multiplied by -1
//     over columns 0..nx and flagged in row_negated; its relation then counts
//     reversed;
//  2. a row that counts as ">" gets a surplus column; a ">" or "=" row starts
//     with the first of the columns 1..unit_search that holds exactly 1.0 in
//     the row and exactly 0 in every other constraint row, and without one is
//     an artificial row (flagged in artificial_row);
//  3. the surplus columns nx+1..nx+p get -1.0 in their rows, in row order;
//     then every row without a starting column, in row order, gets the next
//     column with +1.0 in the row: "AF" and its number for an artificial
//     row, "SK" and its number for the others.
// The names go into `names` when given. Row 0 is not touched.
void lay_out_working_columns(Table& rows, int m, int nx, int unit_search,
                             const std::vector<char>& relation, std::vector<int>& row_negated,
                             std::vector<int>& artificial_row, std::vector<std::string>* names,
                             WorkingColumns& layout);

// The starting nonbasic list, entries 1..N-m: the columns 1..nx that start
// nonbasic, in ascending order, followed by the surplus columns.
void starting_nonbasic(const WorkingColumns& layout, int m, int nx, std::vector<int>& nonbasic);

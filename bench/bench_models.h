// Seeded random models for the benchmarks: feasible, bounded, "<", "=" and ">" rows.
#pragma once

#include <random>
#include <string>

#include "lp_model.h"

// A model of `rows` constraints (plus one bounding row) and `columns`
// variables; `density` is the share of nonzero coefficients.
inline LpModel bench_model(int rows, int columns, double density, unsigned seed) {
  // Every draw of the model comes from this one engine, so adding, dropping or reordering a draw
  // changes all the later numbers for the same seed.
  std::mt19937 random(seed);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  LpModel model;
  model.title = "Bench";
  const int m = rows + 1;
  model.var_count = columns;
  model.constraint_count = m;
  model.objective_count = 1;
  model.objective_kind.push_back(ObjectiveSense::kMaximise);
  model.matrix.resize(m + 2, columns + 1);
  for (int j = 1; j <= columns; ++j) model.var_name.push_back("x" + std::to_string(j));
  std::vector<int> point(columns + 1);
  // A known solution, whole numbers from 0 to 3. Each row's right side is set from its activity at
  // this point, so the point satisfies all rows and the model is feasible.
  for (int j = 1; j <= columns; ++j) point[j] = uniform(0, 3);
  const char relations[] = {'<', '<', '<', '=', '>'};
  for (int i = 1; i <= rows; ++i) {
    double activity = 0;
    bool any = false;
    for (int j = 1; j <= columns; ++j) {
      if (chance(random) < density) {
        model.matrix[i][j] = uniform(1, 9);
        activity += model.matrix[i][j] * point[j];
        any = true;
      }
    }
    // At a low density a row may draw no coefficient; it then gets a single 1.
    if (!any) {
      const int j = uniform(1, columns);
      model.matrix[i][j] = 1;
      activity += point[j];
    }
    const char relation = relations[uniform(0, 4)];
    model.relation.push_back(relation);
    const int slack = uniform(1, 10);
    // Column 0 holds the right side. With activity 12 and slack 4 it is 12 for "=", 16 for "<" and
    // 8 for ">".
    model.matrix[i][0] = relation == '='   ? activity
                         : relation == '<' ? activity + slack
                                           : activity - slack;
  }
  double total = 0;
  for (int j = 1; j <= columns; ++j) {
    model.matrix[m][j] = 1;
    total += point[j];
  }
  model.relation.push_back('<');
  model.matrix[m][0] = total + 10;
  for (int j = 1; j <= columns; ++j) model.matrix[m + 1][j] = uniform(1, 9);
  // Row 0 starts as a copy of the objective in row m + 1.
  for (int j = 0; j <= columns; ++j) model.matrix[0][j] = model.matrix[m + 1][j];
  return model;
}

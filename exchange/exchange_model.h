// The model every reader fills and every writer of the exchange formats reads.
#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A variable: its name in the file it came from, its bounds (+-kInfinity when
// absent) and whether the file marked it integer.
struct ExchangeColumn {
  std::string name;
  double lower = 0.0;
  double upper = kInfinity;
  bool integer = false;
};

// A row lower <= sum of terms <= upper; an equality has lower == upper.
struct ExchangeRow {
  std::string name;  // empty for the rows of a model file
  double lower = -kInfinity;
  double upper = kInfinity;
  std::vector<std::pair<int, double>> terms;  // column index (from 0), coefficient
};

struct ExchangeObjective {
  std::string name;
  bool maximise = false;
  std::vector<double> cost;  // one entry for every column
};

// One model between a reader and a writer. At least one objective.
struct ExchangeModel {
  std::string title;
  std::vector<ExchangeColumn> columns;
  std::vector<ExchangeRow> rows;
  std::vector<ExchangeObjective> objectives;
};

// What a reader found wrong with its text.
struct ExchangeError {
  int line = 0;  // 1-based line of the text read; 0 when no line is to blame
  std::string message;
};

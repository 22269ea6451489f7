// Writes a model as a free MPS file: the objective minimised, rows, ranges, bounds.
#include <string>
#include <utility>
#include <vector>

#include "exchange_formats.h"
#include "exchange_text.h"

namespace {

// A free MPS name is one word that a reader cannot take for a comment.
bool mps_holds(const std::string& name) {
  if (name.empty() || name[0] == '$' || name[0] == '*' || name.size() > 255) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) >= 127) return false;
  }
  return true;
}

std::string mps_fit(const std::string& name) {
  std::string fitted;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    fitted.push_back(byte <= 32 || byte >= 127 ? '_' : c);
  }
  if (fitted.size() > 240) fitted.resize(240);
  if (!mps_holds(fitted)) fitted = "_" + fitted;
  return fitted;
}

const NameRules kMpsNames{mps_holds, mps_fit, "_"};

struct MpsRow {
  MpsRow(std::string row_name, char row_type, double row_rhs = 0.0)
      : name(std::move(row_name)), type(row_type), rhs(row_rhs) {}
  std::string name;
  char type;  // 'N', 'L', 'G' or 'E'
  double rhs = 0.0;
  double range = 0.0;  // 0: none
  const std::vector<std::pair<int, double>>* terms = nullptr;
  std::vector<double> cost;  // for an N row
};

}  // namespace

std::string write_mps_text(const ExchangeModel& model, std::vector<std::string>& notes) {
  std::vector<NameChange> changes;
  const std::vector<std::string> names = fit_column_names(model, kMpsNames, changes);
  const size_t n = model.columns.size();

  std::vector<MpsRow> rows;
  const ExchangeObjective& first = model.objectives[0];
  MpsRow objective(first.name, 'N');
  objective.cost = first.cost;
  if (first.maximise) {
    for (double& cost : objective.cost) cost = -cost;
  }
  rows.push_back(objective);
  for (size_t i = 0; i < model.rows.size(); ++i) {
    const ExchangeRow& row = model.rows[i];
    MpsRow written(row.name.empty() ? "c" + std::to_string(i + 1) : row.name, 'E');
    written.terms = &row.terms;
    if (row.lower == row.upper) {
      written.rhs = row.lower;
    } else if (row.lower == -kInfinity) {
      written.type = 'L';
      written.rhs = row.upper;
    } else if (row.upper == kInfinity || row.lower > row.upper) {
      written.type = 'G';
      written.rhs = row.lower;
    } else {
      written.type = 'G';
      written.rhs = row.lower;
      written.range = row.upper - row.lower;
    }
    rows.push_back(written);
    if (row.lower > row.upper && row.upper < kInfinity) {
      // Crossed limits hold in no range: the upper one gets a row of its own.
      MpsRow upper(written.name + "_hi", 'L', row.upper);
      upper.terms = &row.terms;
      rows.push_back(upper);
    }
  }
  for (size_t o = 1; o < model.objectives.size(); ++o) {
    MpsRow free_row(model.objectives[o].name, 'N');
    free_row.cost = model.objectives[o].cost;
    rows.push_back(free_row);
  }
  std::vector<std::string> row_names;
  for (const MpsRow& row : rows) row_names.push_back(row.name);
  std::vector<NameChange> row_changes;
  const std::vector<std::string> written_rows = fit_names(row_names, kMpsNames, row_changes);

  std::string text = "* Problem: " + model.title + "\n";
  if (first.maximise) {
    text += "* The model maximises; an MPS file is minimised, so the objective row " +
            written_rows[0] + "\n* holds the objective with every sign changed.\n";
    notes.push_back(
        "An MPS file is minimised: the max objective is written with every sign "
        "changed, so its optimal value has the opposite sign.");
  }
  if (model.objectives.size() > 1) {
    text +=
        "* An MPS file holds one objective; the model's other objective rows are the\n"
        "* free N rows after the first (in their own signs):";
    for (size_t o = 1; o < model.objectives.size(); ++o) {
      text += " " + written_rows[rows.size() - model.objectives.size() + o] +
              (model.objectives[o].maximise ? " (max)" : " (min)");
    }
    text += "\n";
    notes.push_back("The model has " + std::to_string(model.objectives.size()) +
                    " objective rows and an MPS file holds one: the first is written as the "
                    "objective, the others as free N rows.");
  }
  if (!changes.empty()) {
    text += "* Names changed to fit the MPS format (the model's name, then the name here):\n" +
            changed_names_lines(changes, "*   ", "\n");
    notes.push_back(changed_names_note(changes.size(), "the MPS format", "in its comments"));
  }
  text += "NAME " + one_word(model.title) + "\nROWS\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    text += std::string(" ") + rows[r].type + " " + written_rows[r] + "\n";
  }

  // The entries of every column, two to a line.
  std::vector<std::vector<std::pair<size_t, double>>> entries(n);
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].type == 'N') {
      for (size_t j = 0; j < n; ++j) {
        if (rows[r].cost[j] != 0.0) entries[j].emplace_back(r, rows[r].cost[j]);
      }
    } else {
      for (const auto& [column, value] : *rows[r].terms) {
        if (value != 0.0) entries[column].emplace_back(r, value);
      }
    }
  }
  text += "COLUMNS\n";
  int markers = 0;
  bool in_integers = false;
  for (size_t j = 0; j < n; ++j) {
    if (model.columns[j].integer != in_integers) {
      in_integers = model.columns[j].integer;
      text += " M" + std::to_string(++markers) + " 'MARKER' " +
              (in_integers ? "'INTORG'" : "'INTEND'") + "\n";
    }
    // A column without entries is named with a 0 in the objective row.
    if (entries[j].empty()) entries[j].emplace_back(0, 0.0);
    for (size_t e = 0; e < entries[j].size(); e += 2) {
      text += " " + names[j];
      for (size_t f = e; f < e + 2 && f < entries[j].size(); ++f) {
        text += " " + written_rows[entries[j][f].first] + " " + short_number(entries[j][f].second);
      }
      text += "\n";
    }
  }
  if (in_integers) text += " M" + std::to_string(++markers) + " 'MARKER' 'INTEND'\n";

  auto vector_section = [&](const char* heading, const char* vector, bool ranges) {
    std::string lines;
    for (size_t r = 0; r < rows.size(); ++r) {
      const double value = ranges ? rows[r].range : rows[r].rhs;
      if (rows[r].type != 'N' && value != 0.0)
        lines +=
            std::string(" ") + vector + " " + written_rows[r] + " " + short_number(value) + "\n";
    }
    if (!lines.empty()) text += std::string(heading) + "\n" + lines;
  };
  vector_section("RHS", "RHS", false);
  vector_section("RANGES", "RNG", true);

  std::string bounds;
  for (size_t j = 0; j < n; ++j) {
    const ExchangeColumn& column = model.columns[j];
    const std::string tail = " BND " + names[j];
    if (column.lower == -kInfinity && column.upper == kInfinity) {
      bounds += " FR" + tail + "\n";
      continue;
    }
    if (column.lower == column.upper) {
      bounds += " FX" + tail + " " + short_number(column.lower) + "\n";
      continue;
    }
    if (column.lower == -kInfinity) {
      bounds += " MI" + tail + "\n";
    } else if (column.lower != 0.0 || column.upper < 0.0) {
      // A negative upper bound alone would move the lower bound to -infinity.
      bounds += " LO" + tail + " " + short_number(column.lower) + "\n";
    }
    if (column.upper < kInfinity) {
      bounds += " UP" + tail + " " + short_number(column.upper) + "\n";
    } else if (column.integer && column.lower == 0.0) {
      // Some readers take an integer column without bounds for a binary one.
      bounds += " PL" + tail + "\n";
    }
  }
  if (!bounds.empty()) text += "BOUNDS\n" + bounds;
  text += "ENDATA\n";
  return text;
}

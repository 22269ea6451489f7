// Writes a model as an MPS file, free or fixed: the objective minimised, rows, ranges, bounds.
#include <algorithm>
#include <cstdio>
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

// A fixed MPS name: at most 8 characters of a free one, since a field holds 8.
constexpr std::size_t kFixedNameLength = 8;
bool fixed_mps_holds(const std::string& name) {
  return name.size() <= kFixedNameLength && mps_holds(name);
}
std::string fixed_mps_fit(const std::string& name) {
  std::string fitted = mps_fit(name);
  if (fitted.size() > kFixedNameLength) fitted.resize(kFixedNameLength);
  return fitted;
}
const NameRules kFixedMpsNames{fixed_mps_holds, fixed_mps_fit, "_", kFixedNameLength};

// The columns of the six fields of a fixed MPS data line, from 1: type, name, row or vector
// name, number, row name, number.
constexpr std::size_t kFieldColumn[6] = {2, 5, 15, 25, 40, 50};

// The words of a line, between blanks.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t begin = line.find_first_not_of(' ', at);
    if (begin == std::string::npos) break;
    const std::size_t stop = std::min(line.find(' ', begin), line.size());
    words.push_back(line.substr(begin, stop - begin));
    at = stop;
  }
  return words;
}

// A free MPS text laid out in the fixed fields: every data line's words go to their fields
// (in ROWS and BOUNDS the first word is the type of field 1, elsewhere the words begin in
// field 2; a marker line's third word goes to field 5). Comments and section lines stay, the
// name of the model moves to column 15.
std::string fixed_layout(const std::string& free_text) {
  std::string fixed;
  bool typed = false;  // the section's lines begin with a type
  for (const std::string& line : split_lines(free_text)) {
    if (line.empty() || line[0] == '*') {
      fixed += line + "\n";
      continue;
    }
    const std::vector<std::string> words = words_of(line);
    if (words.empty()) continue;
    std::string out;
    if (line[0] != ' ') {
      typed = words[0] == "ROWS" || words[0] == "BOUNDS";
      out = words[0];
      if (words.size() > 1) {
        out += std::string(out.size() < kFieldColumn[2] - 1 ? kFieldColumn[2] - 1 - out.size() : 1,
                           ' ') +
               words[1];
      }
      fixed += out + "\n";
      continue;
    }
    std::size_t field = typed ? 0 : 1;
    const bool marker = words.size() == 3 && words[1] == "'MARKER'";
    for (std::size_t w = 0; w < words.size(); ++w, ++field) {
      if (marker && w == 2) field = 4;
      const std::size_t column = kFieldColumn[std::min<std::size_t>(field, 5)] - 1;
      out += std::string(out.size() < column ? column - out.size() : 1, ' ') + words[w];
    }
    fixed += out + "\n";
  }
  return fixed;
}

// The shortest text of at most 12 characters (a number field of fixed MPS) nearest `value`;
// `rounded` is set when it does not read back as `value`.
std::string fixed_number(double value, bool& rounded) {
  std::string text = short_number(value);
  if (text.size() <= 12) return text;
  for (int digits = 12; digits >= 1; --digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    text = buffer;
    if (text.size() <= 12) break;
  }
  rounded = true;
  return text;
}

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

std::string write_mps_text(const ExchangeModel& model, std::vector<std::string>& notes,
                           bool fixed_fields) {
  const NameRules& name_rules = fixed_fields ? kFixedMpsNames : kMpsNames;
  bool rounded = false;
  auto number = [&](double value) {
    return fixed_fields ? fixed_number(value, rounded) : short_number(value);
  };
  std::vector<NameChange> changes;
  const std::vector<std::string> names = fit_column_names(model, name_rules, changes);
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
  const std::vector<std::string> written_rows = fit_names(row_names, name_rules, row_changes);

  // The first comment line says which of the two layouts the file is in.
  std::string text = "* Problem: " + model.title +
                     (fixed_fields ? " (fixed MPS: fields in columns 2-3, 5-12, 15-22, 25-36, "
                                     "40-47 and 50-61)\n"
                                   : " (free MPS: fields between blanks)\n");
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
        text += " " + written_rows[entries[j][f].first] + " " + number(entries[j][f].second);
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
        lines += std::string(" ") + vector + " " + written_rows[r] + " " + number(value) + "\n";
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
      bounds += " FX" + tail + " " + number(column.lower) + "\n";
      continue;
    }
    if (column.lower == -kInfinity) {
      bounds += " MI" + tail + "\n";
    } else if (column.lower != 0.0 || column.upper < 0.0) {
      // A negative upper bound alone would move the lower bound to -infinity.
      bounds += " LO" + tail + " " + number(column.lower) + "\n";
    }
    if (column.upper < kInfinity) {
      bounds += " UP" + tail + " " + number(column.upper) + "\n";
    } else if (column.integer && column.lower == 0.0) {
      // Some readers take an integer column without bounds for a binary one.
      bounds += " PL" + tail + "\n";
    }
  }
  if (!bounds.empty()) text += "BOUNDS\n" + bounds;
  text += "ENDATA\n";
  if (!fixed_fields) return text;
  if (rounded) {
    notes.push_back(
        "Numbers longer than the 12 characters of a fixed MPS field were rounded to fit; free "
        "MPS keeps them whole.");
  }
  return fixed_layout(text);
}

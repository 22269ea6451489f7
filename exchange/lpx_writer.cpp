// Writes a model as a model file: bounds and ranges as rows, integer variables
// listed after "int", free variables after "unrst", and where the rows and
// names came from after "end".
#include <string>
#include <vector>

#include "exchange_formats.h"
#include "exchange_text.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

bool is_letter(char c) { return is_ascii_letter(c); }
// A character of a model file name: a letter, a digit, "." or ",".
bool is_name_char(char c) { return is_letter(c) || is_ascii_digit(c) || c == '.' || c == ','; }

// Words the reader takes as keywords where a name stands, and "s.t." which the
// window program's editor splits its text at.
bool is_reserved(const std::string& name) {
  const std::string lower = lower_case(name);
  return lower.rfind("end", 0) == 0 || lower.rfind("unrst", 0) == 0 ||
         lower.find("s.t.") != std::string::npos;
}

bool lpx_holds(const std::string& name) {
  if (name.empty() || !is_letter(name[0]) || is_reserved(name)) return false;
  for (char c : name) {
    if (!is_name_char(c)) return false;
  }
  return true;
}

// Every character the grammar has no room for becomes ".", leading characters
// that are not letters go, and a reserved word gets an "x" before it; a name of
// which nothing is left is empty, to be numbered x1, x2, ...
std::string lpx_fit(const std::string& name) {
  std::string fitted;
  for (char c : name) {
    if (fitted.empty() && !is_letter(c)) continue;
    fitted.push_back(is_name_char(c) ? c : '.');
  }
  for (size_t at = lower_case(fitted).find("s.t."); at != std::string::npos;
       at = lower_case(fitted).find("s.t.")) {
    fitted[at + 1] = ',';
    fitted[at + 3] = ',';
  }
  if (!fitted.empty() && is_reserved(fitted)) fitted = "x" + fitted;
  return fitted;
}

const NameRules kLpxNames{lpx_holds, lpx_fit, ",", 0, "x"};

// "3x1 - x2 + 0.5x3": a number is written out in full, 1 is left out.
std::string lpx_terms(const std::vector<std::pair<int, double>>& terms,
                      const std::vector<std::string>& names) {
  std::string text;
  for (const auto& [column, value] : terms) {
    const bool negative = value < 0.0;
    if (text.empty()) {
      if (negative) text += "-";
    } else {
      text += negative ? " - " : " + ";
    }
    const double size = negative ? -value : value;
    if (size != 1.0) text += plain_number(size);
    text += names[column];
  }
  return text;
}

struct LpxRow {
  std::vector<std::pair<int, double>> terms;
  char relation;
  double rhs;
  std::string origin;  // what the row stands for, for the list after "end"
};

}  // namespace

std::string write_lpx_text(const ExchangeModel& model, const char* source_word,
                           std::vector<std::string>& notes, std::size_t& comment_start) {
  std::vector<NameChange> changes;
  const std::vector<std::string> names = fit_column_names(model, kLpxNames, changes);
  const int n = static_cast<int>(model.columns.size());

  std::vector<LpxRow> rows;
  bool named_rows = false;
  for (const ExchangeRow& row : model.rows) {
    named_rows = named_rows || !row.name.empty();
    std::vector<std::pair<int, double>> terms;
    for (const auto& term : row.terms) {
      if (term.second != 0.0) terms.push_back(term);
    }
    if (row.lower == row.upper) {
      rows.push_back({terms, '=', row.lower, row.name});
    } else if (row.lower > -kInfinity && row.upper < kInfinity) {
      rows.push_back({terms, '>', row.lower, row.name + ", the lower limit of its range"});
      rows.push_back({terms, '<', row.upper, row.name + ", the upper limit of its range"});
    } else if (row.lower > -kInfinity) {
      rows.push_back({terms, '>', row.lower, row.name});
    } else {
      rows.push_back({terms, '<', row.upper, row.name});
    }
  }
  std::vector<int> unrestricted;
  std::vector<int> integers;
  bool bound_rows = false;
  for (int j = 0; j < n; ++j) {
    const ExchangeColumn& column = model.columns[j];
    const std::vector<std::pair<int, double>> single{{j, 1.0}};
    const std::string& name = column.name;
    if (column.lower < 0.0) unrestricted.push_back(j);
    if (column.integer) integers.push_back(j);
    if (column.lower == column.upper) {
      rows.push_back({single, '=', column.lower, "the fixed value of " + name});
      bound_rows = true;
      continue;
    }
    if (column.lower > -kInfinity && column.lower != 0.0) {
      rows.push_back({single, '>', column.lower, "the lower bound of " + name});
      bound_rows = true;
    }
    if (column.upper < kInfinity) {
      rows.push_back({single, '<', column.upper, "the upper bound of " + name});
      bound_rows = true;
    }
  }
  if (rows.empty()) {
    rows.push_back({{{0, 0.0}}, '<', 0.0, "added: the model file needs a constraint"});
    notes.push_back("The model has no constraint; the row 0" + names[0] +
                    " < 0 stands in for one, as the model file needs one.");
  }

  std::string text = one_word(model.title) + kLineEnd;
  for (size_t k = 0; k < model.objectives.size(); ++k) {
    const ExchangeObjective& objective = model.objectives[k];
    std::vector<std::pair<int, double>> terms;
    for (int j = 0; j < n; ++j) {
      // The first row names every variable, so they are numbered as in the file read.
      if (k == 0 || objective.cost[j] != 0.0) terms.emplace_back(j, objective.cost[j]);
    }
    if (terms.empty()) terms.emplace_back(0, 0.0);
    text += (objective.maximise ? "max " : "min ") + lpx_terms(terms, names) + ";" + kLineEnd;
  }
  text += std::string("s.t.") + kLineEnd;
  for (LpxRow& row : rows) {
    if (row.terms.empty()) row.terms.emplace_back(0, 0.0);
    text += lpx_terms(row.terms, names) + " " + row.relation + " " + plain_number(row.rhs) + ";" +
            kLineEnd;
  }
  if (!integers.empty()) {
    text += "int";
    for (int j : integers) text += " " + names[j];
    text += std::string(" end") + kLineEnd;
  }
  if (!unrestricted.empty()) {
    text += "unrst";
    for (int j : unrestricted) text += " " + names[j];
    text += " end";
    text += kLineEnd;
  } else if (integers.empty()) {
    text += std::string("end") + kLineEnd;
  }
  comment_start = text.size();

  if (named_rows || bound_rows) {
    text += std::string("Rows of this model and what they come from in the ") + source_word + ":" +
            kLineEnd;
    for (size_t i = 0; i < rows.size(); ++i) {
      text += "  G " + std::to_string(i + 1) + "  " + rows[i].origin + kLineEnd;
    }
  }
  if (!changes.empty()) {
    text += std::string("Names changed to fit the model file (the name in the ") + source_word +
            ", then here):" + kLineEnd + changed_names_lines(changes, "  ", kLineEnd);
    notes.push_back(changed_names_note(changes.size(), "the model file", "after \"end\""));
  }
  return text;
}

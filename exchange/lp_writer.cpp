// Writes a model as a CPLEX LP file: one objective, the rows, bounds, generals.
#include <string>
#include <vector>

#include "exchange_formats.h"
#include "exchange_text.h"

namespace {

// A target, not a hard limit: a line that holds only blanks takes the next piece whatever its
// length, so a name of 200 characters still makes a longer line.
constexpr size_t kLineWidth = 72;

// Words an LP reader takes as keywords, and names it would read as part of a
// number ("e", "e9", "ee...": an exponent).
bool lp_word_taken(const std::string& name) {
  static const char* const kKeywords[] = {
      "max",      "maximize", "maximise", "maximum", "min",      "minimize", "minimise",
      "minimum",  "st",       "s.t.",     "st.",     "s.t",      "subject",  "such",
      "bound",    "bounds",   "free",     "inf",     "infinity", "gen",      "general",
      "generals", "integer",  "integers", "bin",     "binary",   "binaries", "semi",
      "semis",    "sos",      "sos1",     "sos2",    "end"};
  // Keywords count in any case, so "Max" and "END" are taken as well.
  const std::string lower = lower_case(name);
  for (const char* keyword : kKeywords) {
    if (lower == keyword) return true;
  }
  // "E", "e9" and "ee1" are taken because a number before them could swallow them: "3 e9" may be
  // read as 3e9. "eq" and "x1" pass.
  return lower[0] == 'e' && (lower.size() == 1 || is_ascii_digit(lower[1]) || lower[1] == 'e');
}

// True if the name can be written as it stands. The empty name has to be refused first, as the
// tests after it look at the first character; a digit or "." there would read as the start of a
// number.
bool lp_holds(const std::string& name) {
  if (name.empty() || is_ascii_digit(name[0]) || name[0] == '.' || name.size() > 255) return false;
  for (char c : name) {
    if (!is_lp_name_char(c)) return false;
  }
  return !lp_word_taken(name);
}

// Makes a name that lp_holds accepts: "end" becomes "_end" and "9a" becomes "_9a". The cut to 240
// leaves room below the limit of 255 for the "_" put in front. Two long names that differ only
// after character 240 come out the same here, since this function sees one name at a time.
std::string lp_fit(const std::string& name) {
  std::string fitted;
  for (char c : name) fitted.push_back(is_lp_name_char(c) ? c : '_');
  if (fitted.size() > 240) fitted.resize(240);
  if (fitted.empty() || !lp_holds(fitted)) fitted = "_" + fitted;
  return fitted;
}

const NameRules kLpNames{lp_holds, lp_fit, "_"};

// Appends the terms after `head`, starting a new line before one that would
// pass the line width; continued lines begin with blanks and a sign.
void append_terms(std::string& text, const std::string& head,
                  const std::vector<std::pair<int, double>>& terms,
                  const std::vector<std::string>& names, const std::string& tail) {
  std::string line = head;
  bool first = true;
  // Pieces are never split, so a sign, its number and its name stay on one line. With 70
  // characters on the line, the 6 of " + x12" would make 76, so the piece opens the next line. The
  // test for a character that is not blank keeps a line of mere indentation from being written out
  // before a long piece.
  auto put = [&](const std::string& piece) {
    if (line.size() + piece.size() > kLineWidth &&
        line.find_first_not_of(' ') != std::string::npos) {
      text += line + "\n";
      line = "   ";
    }
    line += piece;
  };
  for (const auto& [column, value] : terms) {
    const bool negative = value < 0.0;
    const double size = negative ? -value : value;
    // The sign travels with the piece, so a continued line opens with it. The terms 3 and -1 on x
    // and y give "3 x" and " - y"; a zero counts as positive and is written as "0 x".
    std::string piece = first ? (negative ? "- " : "") : (negative ? " - " : " + ");
    if (size != 1.0) piece += short_number(size) + " ";
    piece += names[column];
    put(piece);
    first = false;
  }
  // The relation and the right-hand side come as one piece and so are not parted by a line break.
  put(tail);
  text += line + "\n";
}

// With every_column the zero costs stay in, so the objective names the columns in model order
// before any row does. The result is never empty.
std::vector<std::pair<int, double>> objective_terms(const ExchangeObjective& objective,
                                                    bool every_column) {
  std::vector<std::pair<int, double>> terms;
  for (size_t j = 0; j < objective.cost.size(); ++j) {
    if (every_column || objective.cost[j] != 0.0)
      terms.emplace_back(static_cast<int>(j), objective.cost[j]);
  }
  if (terms.empty()) terms.emplace_back(0, 0.0);
  return terms;
}

}  // namespace

// Needs at least one objective and one column, as objective 0 is read without a test. Names are
// fitted before any text is built, because the objective, rows and bounds must all use the same
// spelling.
std::string write_lp_text(const ExchangeModel& model, std::vector<std::string>& notes) {
  std::vector<NameChange> changes;
  const std::vector<std::string> names = fit_column_names(model, kLpNames, changes);

  // A ranged row becomes two rows, as CPLEX LP has no portable range.
  struct LpRow {
    std::string name;
    // Points into the caller's model; both halves of a ranged row share its terms.
    const ExchangeRow* row;
    char relation;
    double rhs;
  };
  std::vector<LpRow> rows;
  std::vector<std::string> row_names;
  bool ranges = false;
  for (size_t i = 0; i < model.rows.size(); ++i) {
    const ExchangeRow& row = model.rows[i];
    // The number is the row's place in the model, not in the file: the third row is "c3" even if a
    // ranged row before it became two.
    const std::string name = row.name.empty() ? "c" + std::to_string(i + 1) : row.name;
    // Equality has to be tested first, or a row with two equal finite limits would pass the range
    // test and be written twice.
    if (row.lower == row.upper) {
      rows.push_back({name, &row, '=', row.lower});
    } else if (row.lower > -kInfinity && row.upper < kInfinity) {
      // A row "cap" between 2 and 8 becomes cap_lo >= 2 and cap_hi <= 8.
      rows.push_back({name + "_lo", &row, '>', row.lower});
      rows.push_back({name + "_hi", &row, '<', row.upper});
      ranges = true;
    } else if (row.lower > -kInfinity) {
      rows.push_back({name, &row, '>', row.lower});
    } else {
      rows.push_back({name, &row, '<', row.upper});
    }
  }
  // Objectives go in before rows, and the code below counts on that order: written_rows[o] is
  // objective o, and written_rows[k + i] is rows[i].
  for (size_t i = 0; i < model.objectives.size(); ++i)
    row_names.push_back(model.objectives[i].name);
  for (const LpRow& row : rows) row_names.push_back(row.name);
  std::vector<NameChange> row_changes;
  const std::vector<std::string> written_rows = fit_names(row_names, kLpNames, row_changes);
  const size_t k = model.objectives.size();

  std::string text = "\\ Problem: " + model.title + "\n";
  if (!changes.empty()) {
    text += "\\ Names changed to fit the LP format (the model's name, then the name here):\n" +
            changed_names_lines(changes, "\\   ", "\n");
    notes.push_back(changed_names_note(changes.size(), "the LP format", "in its comments"));
  }
  if (k > 1) {
    text += "\\ An LP file holds one objective. The model's other objective rows:\n";
    for (size_t o = 1; o < k; ++o) {
      std::string comment;
      append_terms(comment,
                   std::string(model.objectives[o].maximise ? "Maximize " : "Minimize ") +
                       written_rows[o] + ": ",
                   objective_terms(model.objectives[o], false), names, "");
      // Every line of the row, continued lines too, is a comment.
      for (const std::string& line : split_lines(comment)) text += "\\   " + line + "\n";
    }
    notes.push_back("The model has " + std::to_string(k) +
                    " objective rows and an LP file holds one: the first is written as the "
                    "objective, the others as comments.");
  }
  if (ranges) notes.push_back("Ranged rows are written as two rows, _lo and _hi.");
  text += "\n";
  text += model.objectives[0].maximise ? "Maximize\n" : "Minimize\n";
  append_terms(text, " " + written_rows[0] + ": ", objective_terms(model.objectives[0], true),
               names, "");
  text += "\nSubject To\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<std::pair<int, double>> terms;
    for (const auto& term : rows[i].row->terms) {
      if (term.second != 0.0) terms.push_back(term);
    }
    // A row left without terms is written as "0 x", so its relation and right-hand side still
    // stand in the file.
    if (terms.empty()) terms.emplace_back(0, 0.0);
    const char* relation = rows[i].relation == '<'   ? " <= "
                           : rows[i].relation == '>' ? " >= "
                                                     : " = ";
    append_terms(text, " " + written_rows[k + i] + ": ", terms, names,
                 relation + short_number(rows[i].rhs));
  }

  std::string bounds;
  std::string generals;
  for (size_t j = 0; j < model.columns.size(); ++j) {
    const ExchangeColumn& column = model.columns[j];
    const std::string& name = names[j];
    if (column.integer) generals += " " + name + "\n";
    // Each column meets the first case that fits. One with lower bound 0 and no upper bound meets
    // none and gets no line, as those are the bounds an LP reader assumes.
    if (column.lower == -kInfinity && column.upper == kInfinity) {
      bounds += " " + name + " free\n";
    } else if (column.lower == column.upper) {
      bounds += " " + name + " = " + short_number(column.lower) + "\n";
    } else if (column.upper < kInfinity) {
      // The lower bound is written out even when it is 0 or infinite, so a line such as "-inf <= x
      // <= 5" does not lean on the reader's default of 0.
      const std::string lower = column.lower == -kInfinity ? "-inf" : short_number(column.lower);
      bounds += " " + lower + " <= " + name + " <= " + short_number(column.upper) + "\n";
    } else if (column.lower != 0.0) {
      bounds += " " + name + " >= " + short_number(column.lower) + "\n";
    }
  }
  if (!bounds.empty()) text += "\nBounds\n" + bounds;
  if (!generals.empty()) text += "\nGenerals\n" + generals;
  text += "\nEnd\n";
  return text;
}

// Reads CPLEX LP text: objective, constraints, bounds, integer sections, end.
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange_formats.h"
#include "exchange_text.h"

namespace {

// kOther holds a character that fits no other kind. It is kept as a token so that the parser can
// refuse it with its line and context.
enum class Kind { kName, kNumber, kSign, kRelation, kColon, kOther };

// `first_on_line` lets section_keyword tell a keyword from a variable of the same name, since a
// keyword counts only at the start of a line.
struct Token {
  Kind kind;
  std::string text;  // a relation is '<', '>' or '='
  int line;
  bool first_on_line;
};

enum class Section { kObjective, kConstraints, kBounds, kGenerals, kBinaries, kEnd, kUnsupported };

bool is_digit(char c) { return is_ascii_digit(c); }
// A name begins with a name character other than a digit or ".".
bool begins_name(char c) { return is_lp_name_char(c) && !is_digit(c) && c != '.'; }

// Reads in two stages: the constructor splits the whole text into tokens, then read() walks them
// once with `next_` as the position. Columns are numbered in the order their names are first met,
// in whichever section that is. An error leaves by a ReadStop exception, possibly with the model
// half filled, so the caller must hand in a model it can throw away. Model and notes are held by
// reference and must outlive the reader.
class LpReader {
 public:
  LpReader(const std::string& text, ExchangeModel& model, std::vector<std::string>& notes)
      : model_(model), notes_(notes) {
    tokenize(text);
  }
  void read();

 private:
  void tokenize(const std::string& text);
  void tokenize_line(const std::string& line, int number);

  // --- tokens ---
  bool at_end() const { return next_ >= tokens_.size(); }
  // peek() and take() do not check for the end, so callers must know that a token is left. The
  // references they return stay valid because `tokens_` no longer changes after the constructor.
  const Token& peek() const { return tokens_[next_]; }
  const Token& take() { return tokens_[next_++]; }
  // At the end there is no token to ask, so errors there name the last line of the text.
  int current_line() const { return at_end() ? last_line_ : peek().line; }
  bool peek_is(Kind kind) const { return !at_end() && peek().kind == kind; }

  // The section a keyword at the start of a line opens, and how many tokens it takes.
  bool section_keyword(size_t at, Section& section, size_t& length) const;
  bool at_section() const {
    Section section;
    size_t length;
    return section_keyword(next_, section, length);
  }
  Section take_section();

  // --- pieces ---
  struct Expression {
    std::vector<std::pair<int, double>> terms;
    double constant = 0.0;
    // Tells a written 0 from no number at all: "0 <= x + y <= 5" has a left side whose constant is
    // 0.
    bool has_constant = false;
    int line = 0;
  };
  Expression read_expression(const char* where);
  bool read_value(double& value);
  double take_value(const char* what);
  char take_relation(const char* what);
  bool take_label(std::string& label);
  int column_of(const std::string& name);

  void read_objective();
  void read_constraint();
  void read_bound_line();
  void read_integer_names(bool binary);
  [[noreturn]] void unexpected(const Token& token, const std::string& where);

  ExchangeModel& model_;
  std::vector<std::string>& notes_;
  std::vector<Token> tokens_;
  size_t next_ = 0;
  int last_line_ = 1;
  std::unordered_map<std::string, int> columns_;
  std::unordered_set<std::string> row_labels_;
  // Names of rows without a finite side. They are left out of the model but still count when
  // unnamed rows are numbered.
  std::vector<std::string> free_rows_;
};

void LpReader::tokenize(const std::string& text) {
  const std::vector<std::string> lines = split_lines(text);
  for (size_t i = 0; i < lines.size(); ++i) tokenize_line(lines[i], static_cast<int>(i) + 1);
  last_line_ = lines.empty() ? 1 : static_cast<int>(lines.size());
}

void LpReader::tokenize_line(const std::string& line, int number) {
  bool first = true;
  size_t pos = 0;
  auto push = [&](Kind kind, std::string text) {
    tokens_.push_back(Token{kind, std::move(text), number, first});
    first = false;
  };
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '\\') {
      // A comment to the end of the line; one before the model may name it.
      if (tokens_.empty() && model_.title.empty()) {
        const std::string comment = line.substr(pos + 1);
        const size_t label = lower_case(comment).find("problem:");
        if (label != std::string::npos) {
          size_t start = label + 8;
          while (start < comment.size() && (comment[start] == ' ' || comment[start] == '\t'))
            ++start;
          size_t end = start;
          while (end < comment.size() && comment[end] != ' ' && comment[end] != '\t') ++end;
          model_.title = comment.substr(start, end - start);
        }
      }
      return;
    }
    // This also skips the carriage return of a line end, should one be left. The cast keeps bytes
    // from 128 up from passing as blanks.
    if (static_cast<unsigned char>(c) <= 32) {
      ++pos;
      continue;
    }
    const size_t start = pos;
    // A point starts a number only when a digit follows. Otherwise it becomes kOther, since a name
    // cannot begin with it either.
    if (is_digit(c) || (c == '.' && pos + 1 < line.size() && is_digit(line[pos + 1]))) {
      while (pos < line.size() && is_digit(line[pos])) ++pos;
      if (pos < line.size() && line[pos] == '.') {
        ++pos;
        while (pos < line.size() && is_digit(line[pos])) ++pos;
      }
      // An exponent only where digits follow the "e": "3e1" is 30, "3 e1" a term.
      if (pos < line.size() && (line[pos] == 'e' || line[pos] == 'E')) {
        size_t after = pos + 1;
        if (after < line.size() && (line[after] == '+' || line[after] == '-')) ++after;
        // In "2e+y" no digit follows the sign, so `pos` stays at the "e" and the text is read as
        // 2, e, + and y.
        if (after < line.size() && is_digit(line[after])) {
          pos = after;
          while (pos < line.size() && is_digit(line[pos])) ++pos;
        }
      }
      push(Kind::kNumber, line.substr(start, pos - start));
    } else if (begins_name(c)) {
      while (pos < line.size() && is_lp_name_char(line[pos])) ++pos;
      push(Kind::kName, line.substr(start, pos - start));
    } else if (c == '+' || c == '-') {
      push(Kind::kSign, std::string(1, c));
      ++pos;
    } else if (c == '<' || c == '>' || c == '=') {
      // "<", "<=" and "=<" all become '<', and likewise for '>', so the parser knows three
      // relations only.
      char relation = c;
      ++pos;
      if (pos < line.size() && relation != '=' && line[pos] == '=') {
        ++pos;
      } else if (pos < line.size() && relation == '=' && (line[pos] == '<' || line[pos] == '>')) {
        relation = line[pos++];
      }
      push(Kind::kRelation, std::string(1, relation));
    } else if (c == ':') {
      push(Kind::kColon, ":");
      ++pos;
    } else {
      push(Kind::kOther, std::string(1, c));
      ++pos;
    }
  }
}

// Looks without moving `next_`. `section` and `length` are to be used only when the result is
// true. A variable whose name is a keyword is taken for the keyword if it begins a line, but is a
// plain name elsewhere on it.
bool LpReader::section_keyword(size_t at, Section& section, size_t& length) const {
  if (at >= tokens_.size() || !tokens_[at].first_on_line || tokens_[at].kind != Kind::kName)
    return false;
  const std::string word = lower_case(tokens_[at].text);
  auto next_word_is = [&](const char* expected) {
    // Both words must stand on one line: "subject" with "to" on the next line is an ordinary name.
    return at + 1 < tokens_.size() && tokens_[at + 1].line == tokens_[at].line &&
           tokens_[at + 1].kind == Kind::kName && lower_case(tokens_[at + 1].text) == expected;
  };
  length = 1;
  if (word == "maximize" || word == "maximise" || word == "maximum" || word == "max" ||
      word == "minimize" || word == "minimise" || word == "minimum" || word == "min") {
    section = Section::kObjective;
  } else if (word == "st" || word == "s.t." || word == "st." || word == "s.t") {
    section = Section::kConstraints;
  } else if ((word == "subject" && next_word_is("to")) ||
             (word == "such" && next_word_is("that"))) {
    section = Section::kConstraints;
    length = 2;
  } else if (word == "bounds" || word == "bound") {
    section = Section::kBounds;
  } else if (word == "general" || word == "generals" || word == "gen" || word == "integer" ||
             word == "integers") {
    section = Section::kGenerals;
  } else if (word == "binary" || word == "binaries" || word == "bin") {
    section = Section::kBinaries;
  } else if (word == "end") {
    section = Section::kEnd;
  } else if (word == "semi" || word == "semis" || word == "semi-continuous" || word == "sos" ||
             word == "sos1" || word == "sos2" || (word == "lazy" && next_word_is("constraints")) ||
             (word == "user" && next_word_is("cuts"))) {
    section = Section::kUnsupported;
  } else {
    return false;
  }
  return true;
}

// A token must be left when this is called, because the error path peeks at it. On success `next_`
// stands after the keyword, past both words of "subject to".
Section LpReader::take_section() {
  Section section;
  size_t length;
  if (!section_keyword(next_, section, length)) unexpected(peek(), "where a section begins");
  if (section == Section::kUnsupported) {
    stop_at(peek().line,
            "the \"" + peek().text +
                "\" section is not supported: a linear model has rows and bounds only");
  }
  next_ += length;
  return section;
}

// Does not return: both paths end in stop_at. A relation token holds one character, so '<' is
// shown as "<=" however it was written.
void LpReader::unexpected(const Token& token, const std::string& where) {
  if (token.kind == Kind::kOther && (token.text == "[" || token.text == "^" || token.text == "*")) {
    stop_at(token.line, "quadratic terms are not supported: a linear model has none");
  }
  std::string shown = "\"" + token.text + "\"";
  if (token.kind == Kind::kRelation)
    shown = token.text == "=" ? "\"=\"" : "\"" + token.text + "=\"";
  const auto byte = static_cast<unsigned char>(token.text[0]);
  // A byte outside printable ASCII, such as the first one of a UTF-8 letter, is shown in hex
  // because alone it would not be readable.
  if (token.kind == Kind::kOther && (byte < 33 || byte > 126)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    shown = std::string("byte ") + hex;
  }
  stop_at(token.line, "unexpected " + shown + " " + where);
}

// Finds the column of a name or adds it with the default bounds 0 and infinity. A variable first
// met in the constraints, bounds or integer lists therefore becomes a column too.
int LpReader::column_of(const std::string& name) {
  auto found = columns_.find(name);
  if (found != columns_.end()) return found->second;
  const int column = static_cast<int>(model_.columns.size());
  ExchangeColumn added;
  added.name = name;
  model_.columns.push_back(added);
  // Keeps one cost entry for every column. A variable that is not in the objective costs 0.
  for (ExchangeObjective& objective : model_.objectives) objective.cost.push_back(0.0);
  columns_.emplace(name, column);
  return column;
}

// Needs two tokens of lookahead, since a name is a label only when a colon follows. When it
// returns false nothing has been taken.
bool LpReader::take_label(std::string& label) {
  if (next_ + 1 < tokens_.size() && peek().kind == Kind::kName &&
      tokens_[next_ + 1].kind == Kind::kColon) {
    label = take().text;
    take();
    return true;
  }
  return false;
}

// Terms up to a relation, a section keyword or the end: "[sign] [number] name"
// with a sign between terms; a number without a name is a constant.
LpReader::Expression LpReader::read_expression(const char* where) {
  Expression expression;
  expression.line = current_line();
  std::unordered_set<int> seen;
  bool first = true;
  while (!at_end() && !peek_is(Kind::kRelation) && !at_section()) {
    // A label here means that the next row has begun: "c1: x + y" followed by "c2: x <= 3" stops
    // at c2. The test comes before the sign check, which would otherwise report a missing "+" or
    // "-".
    if (next_ + 1 < tokens_.size() && peek().kind == Kind::kName &&
        tokens_[next_ + 1].kind == Kind::kColon) {
      stop_at(peek().line, "the row name \"" + peek().text + ":\" stands inside " + where +
                               ": a relation or a section keyword before it is missing");
    }
    double sign = 1.0;
    // One sign is taken for each term, so "x + - 2 y" is refused further down as an unexpected
    // token.
    if (peek_is(Kind::kSign)) {
      sign = take().text == "-" ? -1.0 : 1.0;
    } else if (!first) {
      unexpected(peek(), "between two terms: a \"+\" or \"-\" goes there");
    }
    first = false;
    if (at_end()) stop_at(last_line_, std::string("the file ends inside ") + where);
    double coefficient = 1.0;
    bool has_number = false;
    if (peek_is(Kind::kNumber)) {
      // The tokenizer has already checked the form of the number, so failure can only mean that it
      // is too large.
      if (!parse_number(peek().text, coefficient))
        stop_at(peek().line, "the number \"" + peek().text + "\" is too large");
      take();
      has_number = true;
    }
    // In "x + 3" followed by a line "st", the keyword must not become the variable of the 3. The
    // section check leaves 3 as a constant and ends the expression.
    if (peek_is(Kind::kName) && !at_section()) {
      const Token& name = take();
      if (peek_is(Kind::kColon)) unexpected(peek(), std::string("in ") + where);
      const int column = column_of(name.text);
      if (!seen.insert(column).second)
        stop_at(name.line, "the variable \"" + name.text + "\" appears twice in one row");
      expression.terms.emplace_back(column, sign * coefficient);
    } else if (has_number) {
      // Constants add up: "x + 3 - 1" leaves 2.
      expression.constant += sign * coefficient;
      expression.has_constant = true;
    } else if (at_end() || at_section()) {
      stop_at(current_line(), std::string("a term was expected after the sign in ") + where);
    } else {
      unexpected(peek(), std::string("in ") + where);
    }
  }
  return expression;
}

// "[sign] number" or "[sign] inf[inity]".
bool LpReader::read_value(double& value) {
  // Works on a copy of the position, so when no number follows the sign, `next_` still stands at
  // the sign and the caller can try something else.
  size_t at = next_;
  double sign = 1.0;
  if (at < tokens_.size() && tokens_[at].kind == Kind::kSign) {
    sign = tokens_[at].text == "-" ? -1.0 : 1.0;
    ++at;
  }
  if (at >= tokens_.size()) return false;
  const Token& token = tokens_[at];
  const std::string word = lower_case(token.text);
  if (token.kind == Kind::kNumber) {
    if (!parse_number(token.text, value))
      stop_at(token.line, "the number \"" + token.text + "\" is too large");
  } else if (token.kind == Kind::kName && (word == "inf" || word == "infinity")) {
    value = kInfinity;
  } else {
    return false;
  }
  value *= sign;
  next_ = at + 1;
  return true;
}

// Both stop_at calls throw, so there is no path to the end without a value.
double LpReader::take_value(const char* what) {
  double value = 0.0;
  if (read_value(value)) return value;
  if (at_end()) stop_at(last_line_, std::string("the file ends before ") + what);
  stop_at(peek().line, std::string("a number was expected as ") + what);
}

char LpReader::take_relation(const char* what) {
  if (peek_is(Kind::kRelation)) return take().text[0];
  if (at_end()) stop_at(last_line_, std::string("the file ends before the relation of ") + what);
  stop_at(peek().line, std::string("a relation (<=, >= or =) was expected in ") + what);
}

void LpReader::read_objective() {
  ExchangeObjective objective;
  // The direction must be read before take_section moves past the word. The prefix is enough,
  // because read() has already made sure that the word is an objective keyword.
  objective.maximise = lower_case(peek().text).rfind("max", 0) == 0;
  take_section();
  objective.name = "obj";
  std::string label;
  if (take_label(label)) objective.name = label;
  objective.cost.assign(model_.columns.size(), 0.0);
  // The objective goes into the model before its terms are read, because column_of lengthens the
  // cost list of the objectives stored there. Pushed later, it would have no entries for the
  // columns its own terms create.
  model_.objectives.push_back(objective);
  const int line = current_line();
  Expression expression = read_expression("the objective");
  // An objective without terms is accepted and leaves every cost at 0.
  for (const auto& [column, cost] : expression.terms) model_.objectives[0].cost[column] = cost;
  if (expression.has_constant && expression.constant != 0.0) {
    notes_.push_back("The objective's constant term " + short_number(expression.constant) +
                     " (line " + std::to_string(line) +
                     ") is dropped: optimal values differ from the file's by it.");
  }
}

void LpReader::read_constraint() {
  const int line = peek().line;
  ExchangeRow row;
  std::string label;
  if (take_label(label)) {
    if (!row_labels_.insert(label).second)
      stop_at(line, "the row name \"" + label + "\" is used twice");
    row.name = label;
  } else {
    // Dropped rows are counted so that the number follows the place in the file: after one kept
    // and one dropped row, the next unnamed row is c3.
    row.name = "c" + std::to_string(model_.rows.size() + free_rows_.size() + 1);
  }
  Expression left = read_expression("a constraint");
  const char relation = take_relation("a constraint");
  if (!left.terms.empty()) {
    // terms, relation, right-hand side
    if (left.has_constant)
      stop_at(left.line, "a constant stands among the terms: it belongs on the right-hand side");
    const double rhs = take_value("the right-hand side");
    // A relation sets one side and "=" sets both: "x + y >= 2" gives lower 2 and leaves upper
    // infinite.
    if (relation != '>') row.upper = rhs;
    if (relation != '<') row.lower = rhs;
    row.terms = left.terms;
  } else if (left.has_constant && relation != '=') {
    // number, relation, terms, the same relation, number: a ranged row
    Expression middle = read_expression("a constraint");
    if (middle.terms.empty()) stop_at(line, "a constraint needs terms on the left of its relation");
    const char second = take_relation("a ranged constraint");
    if (middle.has_constant || second != relation) {
      stop_at(line,
              "a ranged constraint is written \"lower <= terms <= upper\", with numbers outside");
    }
    const double outer = take_value("the right-hand side");
    // "1 <= x + y <= 5" and "5 >= x + y >= 1" both give lower 1 and upper 5. With '>' the first
    // number is the upper side.
    row.lower = relation == '<' ? left.constant : outer;
    row.upper = relation == '<' ? outer : left.constant;
    row.terms = middle.terms;
  } else {
    stop_at(line, "a constraint needs terms on the left of its relation");
  }
  if (row.lower == kInfinity || row.upper == -kInfinity)
    stop_at(line, "a right-hand side of this sign cannot be infinite");
  // A row such as "x + y <= inf" ends here. The variables it was the first to mention remain as
  // columns.
  if (row.lower == -kInfinity && row.upper == kInfinity) {
    free_rows_.push_back(row.name);
    return;
  }
  model_.rows.push_back(row);
}

// Reads one line of the bounds section: "0 <= x <= 5", "5 >= x", "x <= 5", "x = 3" or "x free".
// Whether it begins with a number decides the form, so a line that begins with "inf" is read as a
// value, not as a variable of that name.
void LpReader::read_bound_line() {
  const int line = peek().line;
  // Tokens carry no line breaks, so this check is what keeps an optional second relation or "free"
  // from being taken from the next line.
  auto on_line = [&]() { return !at_end() && peek().line == line; };
  auto take_name = [&]() -> int {
    if (!peek_is(Kind::kName) || !on_line())
      stop_at(line, "a variable name was expected in a bound");
    return column_of(take().text);
  };
  int column = -1;
  double lower = 0.0, upper = 0.0;
  bool set_lower = false, set_upper = false;
  // Which side a value bounds depends on where it stands: "3 >= x" sets the upper bound to 3, "x
  // >= 3" the lower.
  auto apply = [&](char relation, double value, bool value_first) {
    // value_first: "value relation name"
    const bool is_lower = value_first ? relation == '<' : relation == '>';
    if (relation == '=' || is_lower) {
      lower = value;
      set_lower = true;
    }
    if (relation == '=' || !is_lower) {
      upper = value;
      set_upper = true;
    }
  };
  double value = 0.0;
  if (read_value(value)) {
    const char relation = take_relation("a bound");
    column = take_name();
    apply(relation, value, true);
    if (on_line() && peek_is(Kind::kRelation)) {
      const char second = take().text[0];
      // Both relations must point the same way, so "0 <= x >= 5" is refused, and so is "1 = x =
      // 1".
      if (second != relation || relation == '=')
        stop_at(line, "a double bound is written \"lower <= name <= upper\"");
      apply(second, take_value("a bound"), false);
    }
  } else {
    column = take_name();
    if (on_line() && peek_is(Kind::kName) && lower_case(peek().text) == "free") {
      take();
      lower = -kInfinity;
      upper = kInfinity;
      set_lower = set_upper = true;
    } else {
      const char relation = take_relation("a bound");
      apply(relation, take_value("a bound"), false);
    }
  }
  if (on_line()) unexpected(peek(), "after a bound");
  if ((set_lower && lower == kInfinity) || (set_upper && upper == -kInfinity))
    stop_at(line, "a lower bound cannot be +infinity, nor an upper bound -infinity");
  // Only the sides this line names are changed: "x >= 2" and then "x <= 5" give 2 to 5, and "x <=
  // 5" alone keeps the lower bound at 0.
  if (set_lower) model_.columns[column].lower = lower;
  if (set_upper) model_.columns[column].upper = upper;
}

void LpReader::read_integer_names(bool binary) {
  while (!at_end() && !at_section()) {
    if (!peek_is(Kind::kName)) unexpected(peek(), "in a list of integer variables");
    ExchangeColumn& column = model_.columns[column_of(take().text)];
    column.integer = true;
    // Binary replaces bounds set earlier by 0 and 1. A general integer keeps its bounds, so
    // without a bound line it runs from 0 to infinity.
    if (binary) {
      column.lower = 0.0;
      column.upper = 1.0;
    }
  }
}

// The objective and the constraints must come first, in that order. Bounds and integer sections
// may then follow in any order and more than once, up to the required "End". Tokens after "End"
// are not looked at.
void LpReader::read() {
  Section section;
  size_t length;
  if (at_end()) stop_at(1, "the file holds no model: it begins with Maximize or Minimize");
  if (!section_keyword(next_, section, length) || section != Section::kObjective)
    stop_at(peek().line, "an LP file begins with Maximize or Minimize");
  read_objective();
  if (at_end()) stop_at(last_line_, "the file ends before \"Subject To\"");
  // read_expression also ends at a relation, so "max x <= 3" is refused here.
  if (!at_section()) unexpected(peek(), "in the objective");
  if (take_section() != Section::kConstraints)
    stop_at(tokens_[next_ - 1].line, "\"Subject To\" was expected after the objective");
  while (!at_end() && !at_section()) read_constraint();
  for (;;) {
    if (at_end()) stop_at(last_line_, "the file ends before \"End\"");
    // Kept before take_section moves on, so that the error below names the line of the keyword.
    const int line = peek().line;
    section = take_section();
    if (section == Section::kEnd) break;
    if (section == Section::kBounds) {
      while (!at_end() && !at_section()) read_bound_line();
    } else if (section == Section::kGenerals || section == Section::kBinaries) {
      read_integer_names(section == Section::kBinaries);
    } else {
      // A second objective or a second "Subject To" ends up here.
      stop_at(line, "this section cannot stand after the constraints");
    }
  }
  if (!free_rows_.empty()) {
    notes_.push_back("Rows without a finite right-hand side restrict nothing and are dropped: " +
                     name_list(free_rows_) + ".");
  }
}

}  // namespace

bool read_lp_text(const std::string& text, ExchangeModel& model, std::vector<std::string>& notes,
                  ExchangeError& error) {
  return run_reader(model, notes, error,
                    [&](ExchangeModel& fresh, std::vector<std::string>& found) {
                      // The constructor already fills in the title and the tokens, so it runs
                      // inside the callback on the fresh model, like read().
                      LpReader reader(text, fresh, found);
                      reader.read();
                    });
}

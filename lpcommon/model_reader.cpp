// A hand-written scanner over the model text with one character of look-ahead.
#include "model_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "table_size.h"

namespace {

constexpr int kEnd = -1;  // current_char past the last byte

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_char(int c) { return is_letter(c) || is_digit(c) || c == '.' || c == ','; }
// Spaces, line ends, control characters and bytes outside 7-bit ASCII.
bool is_blank(int c) { return c != kEnd && (c <= 32 || c >= 128); }
bool is_relation(int c) { return c == '<' || c == '=' || c == '>'; }
// The characters the title word ends at, as a whitespace-delimited word read.
bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

bool begins_with(const std::string& word, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= word.size() || lower(static_cast<unsigned char>(word[i])) != prefix[i]) return false;
  }
  return true;
}

bool equals(const std::string& word, const char* keyword) {
  return begins_with(word, keyword) && word.size() == std::char_traits<char>::length(keyword);
}

bool is_objective_keyword(const std::string& word) {
  return equals(word, "max") || equals(word, "min");
}

// Raised inside the reader to abandon a text that cannot be read.
struct Stop {
  ModelError error;
  bool too_large = false;  // the model reads, but its matrix would not fit
};

class ModelScanner {
 public:
  explicit ModelScanner(const std::string& text) : text_(text) {}

  void read(LpModel& model);

 private:
  // --- character level ---
  int get() {
    if (pos_ >= text_.size()) {
      char_pos_ = text_.size();
      return kEnd;
    }
    char_pos_ = pos_;
    return static_cast<unsigned char>(text_[pos_++]);
  }
  void next_char() {
    int c;
    do {
      c = get();
    } while (is_blank(c));
    current_char_ = c;
  }
  // Passes over a blank left as the current character after a word.
  void skip_blank() {
    if (is_blank(current_char_)) next_char();
  }
  // Discards the rest of the line, its line end included.
  void skip_line() {
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '\n') return;
      if (c == '\r') {
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return;
      }
    }
  }

  // --- word level ---
  void read_token(std::string& buffer);
  double read_number();
  bool read_term(int row);
  void read_gub_groups(std::string& word);
  void read_objectives(std::string& word);
  void read_constraints();
  void read_unrestricted();
  bool integer_section_follows() const;
  void read_integer();
  void read_later_sections(bool unrestricted_read);

  int enter_variable(const std::string& name);
  // The first column named `name`, 0 when none.
  int find_variable(const std::string& name) const;
  // find_variable(), trying first the column after the last term's: the rows
  // of a larger model mostly name their variables in the same order.
  int column_of(const std::string& name) const;
  void set_coefficient(int row, int column, double value);
  std::string peek_word() const;

  [[noreturn]] void fail(const std::string& message) const { fail_at(char_pos_, message); }
  [[noreturn]] void fail_at(size_t position, const std::string& message) const;
  [[noreturn]] void fail_at_end(const char* keyword) const {
    fail(std::string("the file ends before \"") + keyword + "\"");
  }
  int line_of(size_t position) const;

  const std::string& text_;
  size_t pos_ = 0;       // next byte to read
  size_t char_pos_ = 0;  // where current_char_ stood
  int current_char_ = kEnd;
  size_t word_pos_ = 0;  // where the last word read began

  LpModel* model_ = nullptr;
  // The terms of every row as read, (column, coefficient) in file order (a
  // later term of a column replaces an earlier one); column 0 holds the
  // right-hand side. rows_[0] unused; constraints, then objectives. Kept
  // sparse: the dense matrix is made only once its size is known to fit.
  std::vector<std::vector<std::pair<int, double>>> rows_;
  std::vector<int> objective_rows_;  // indices into rows_ of the objective rows
  std::vector<int> constraint_rows_;
  std::unordered_map<std::string, int> first_of_name_;
  bool names_unique_ = true;  // no two variables entered under one name (gub lists may)
  int last_column_ = 0;       // the column of the last term read
};

int ModelScanner::line_of(size_t position) const {
  int line = 1;
  const size_t stop = std::min(position, text_.size());
  for (size_t i = 0; i < stop; ++i) {
    if (text_[i] == '\n') ++line;
    if (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')) ++line;
  }
  return line;
}

void ModelScanner::fail_at(size_t position, const std::string& message) const {
  Stop stop;
  stop.error.line = line_of(position);
  stop.error.message = message;
  throw stop;
}

void ModelScanner::read_token(std::string& buffer) {
  buffer.clear();
  word_pos_ = char_pos_;
  while (is_name_char(current_char_)) {
    buffer.push_back(static_cast<char>(current_char_));
    current_char_ = get();
  }
  if (is_blank(current_char_) && !begins_with(buffer, "end")) next_char();
}

double ModelScanner::read_number() {
  double whole = 0.0;
  while (is_digit(current_char_)) {
    whole = 10.0 * whole + (current_char_ - '0');
    next_char();
  }
  double fraction = 0.0;
  if (current_char_ == '.') {
    next_char();
    double f = 1.0;
    while (is_digit(current_char_)) {
      f *= 0.1;
      fraction += (current_char_ - '0') * f;
      next_char();
    }
  }
  double value = whole + fraction;
  if (!std::isfinite(value)) fail("a number is too large");
  return value;
}

int ModelScanner::find_variable(const std::string& name) const {
  auto found = first_of_name_.find(name);
  return found == first_of_name_.end() ? 0 : found->second;
}

int ModelScanner::column_of(const std::string& name) const {
  const int next = last_column_ + 1;
  if (names_unique_ && next <= model_->var_count && model_->var_name[next] == name) return next;
  return find_variable(name);
}

int ModelScanner::enter_variable(const std::string& name) {
  model_->var_name.push_back(name);
  int column = ++model_->var_count;
  if (!first_of_name_.emplace(name, column).second) names_unique_ = false;
  return column;
}

void ModelScanner::set_coefficient(int row, int column, double value) {
  rows_[row].emplace_back(column, value);
}

// Reads one term into `row`; returns true when the term was the keyword
// that opens the unrestricted section.
bool ModelScanner::read_term(int row) {
  skip_blank();
  double sign = 1.0;
  if (current_char_ == '+' || current_char_ == '-') {
    if (current_char_ == '-') sign = -1.0;
    next_char();
  }
  std::string name;
  double coefficient;
  if (is_digit(current_char_)) {
    const size_t number_pos = char_pos_;
    coefficient = sign * read_number();
    read_token(name);
    // A number on its own would be the coefficient of a variable without a name, which
    // silently changes the model.
    if (name.empty()) {
      fail_at(number_pos,
              "a number without a variable name: every term is a coefficient and a variable");
    }
  } else if (is_letter(current_char_)) {
    read_token(name);
    coefficient = sign;
  } else if (current_char_ == kEnd) {
    return false;  // the caller reports where the file ended
  } else {
    fail(std::string("unexpected character '") + static_cast<char>(current_char_) +
         "': a term begins with a sign, a digit or a letter");
  }
  if (begins_with(name, "unrst")) return true;
  int column = column_of(name);
  if (column == 0) column = enter_variable(name);
  last_column_ = column;
  set_coefficient(row, column, coefficient);
  return false;
}

std::string ModelScanner::peek_word() const {
  std::string word;
  if (!is_name_char(current_char_)) return word;
  word.push_back(static_cast<char>(current_char_));
  for (size_t i = pos_; i < text_.size() && is_name_char(static_cast<unsigned char>(text_[i]));
       ++i) {
    word.push_back(text_[i]);
  }
  return word;
}

void ModelScanner::read_gub_groups(std::string& word) {
  read_token(word);
  while (!is_objective_keyword(word)) {
    if (current_char_ == kEnd) fail_at_end("s.t.");
    if (word.empty()) fail("a variable name was expected in the gub section");
    enter_variable(word);
    while (current_char_ != ';') {
      read_token(word);
      if (current_char_ == kEnd && word.empty()) fail_at_end("s.t.");
      if (word.empty()) fail("a variable name or \";\" was expected in the gub section");
      enter_variable(word);
    }
    next_char();
    read_token(word);
  }
}

void ModelScanner::read_objectives(std::string& word) {
  for (;;) {
    if (word.empty() && current_char_ == kEnd) fail_at_end("s.t.");
    if (begins_with(word, "s.t")) {
      if (objective_rows_.empty())
        fail_at(word_pos_, "the model has no objective row (\"max\" or \"min\")");
      return;
    }
    if (!is_objective_keyword(word)) {
      fail_at(word_pos_, "an objective row begins with \"max\" or \"min\", not \"" + word + "\"");
    }
    model_->objective_kind.push_back(equals(word, "max") ? ObjectiveSense::kMaximise
                                                         : ObjectiveSense::kMinimise);
    ++model_->objective_count;
    rows_.emplace_back();
    const int row = static_cast<int>(rows_.size()) - 1;
    objective_rows_.push_back(row);
    for (;;) {
      skip_blank();
      if (current_char_ == ';') break;
      if (current_char_ == kEnd) fail_at_end("s.t.");
      read_term(row);  // an "unrst" word is passed over here
    }
    skip_line();
    next_char();
    read_token(word);
  }
}

void ModelScanner::read_constraints() {
  if (begins_with(peek_word(), "end")) fail("the model has no constraint");
  bool unrestricted_section = false;
  for (;;) {
    rows_.emplace_back();
    const int row = static_cast<int>(rows_.size()) - 1;
    for (;;) {
      skip_blank();
      if (is_relation(current_char_)) break;
      if (current_char_ == kEnd) fail_at_end("end");
      if (read_term(row)) {
        unrestricted_section = true;
        break;
      }
    }
    if (unrestricted_section) {
      rows_.pop_back();
      break;
    }
    char relation = static_cast<char>(current_char_);
    next_char();
    // "<=", "=<", ">=" and "=>" are read as "<" and ">".
    if (relation != '=' && current_char_ == '=') {
      next_char();
    } else if (relation == '=' && (current_char_ == '<' || current_char_ == '>')) {
      relation = static_cast<char>(current_char_);
      next_char();
    }
    double sign = 1.0;
    if (current_char_ == '-') {
      sign = -1.0;
      next_char();
    } else if (current_char_ == '+') {
      next_char();
    }
    if (current_char_ == kEnd) fail_at_end("end");
    if (!is_digit(current_char_)) fail("a number was expected after the relation");
    double rhs = sign * read_number();
    constraint_rows_.push_back(row);
    model_->relation.push_back(relation);
    ++model_->constraint_count;
    set_coefficient(row, 0, rhs);

    if (current_char_ == ';') {
      skip_line();
      next_char();
      if (current_char_ == kEnd) fail_at_end("end");
      if (begins_with(peek_word(), "end")) return;
      if (integer_section_follows()) {
        read_later_sections(false);
        return;
      }
    } else {
      std::string word;
      read_token(word);
      if (begins_with(word, "end")) return;
      if (current_char_ == kEnd) fail_at_end("end");
      // any other word is lost; the next constraint starts here
    }
  }
  if (model_->constraint_count == 0) fail("the model has no constraint");
  read_unrestricted();
  read_later_sections(true);
}

void ModelScanner::read_unrestricted() {
  std::string word;
  read_token(word);
  while (!equals(word, "end")) {
    if (word.empty()) {
      if (current_char_ == kEnd) fail_at_end("end");
      fail(std::string("unexpected character '") + static_cast<char>(current_char_) +
           "' in the list of unrestricted variables");
    }
    int column = find_variable(word);
    if (column != 0) {
      model_->unrestricted.push_back(column);
      ++model_->unrestricted_count;
    }
    read_token(word);
  }
}

// Whether an integer section begins at the current character: the whole word
// "int" (any case), then only names, none beginning with "end" or "unrst",
// separated by blanks and closed by the whole word "end". Any other text that
// begins with "int" is a constraint, read as one.
bool ModelScanner::integer_section_follows() const {
  if (!equals(peek_word(), "int")) return false;
  size_t at = char_pos_ + 3;
  for (;;) {
    while (at < text_.size() && is_blank(static_cast<unsigned char>(text_[at]))) ++at;
    std::string word;
    while (at < text_.size() && is_name_char(static_cast<unsigned char>(text_[at]))) {
      word.push_back(text_[at++]);
    }
    if (equals(word, "end")) return true;
    if (word.empty() || !is_letter(static_cast<unsigned char>(word[0])) ||
        begins_with(word, "end") || begins_with(word, "unrst")) {
      return false;
    }
  }
}

// Reads an integer section that integer_section_follows() has found: names
// that are variables are marked integer (once each); others are ignored.
void ModelScanner::read_integer() {
  std::string word;
  read_token(word);  // "int"
  read_token(word);
  while (!equals(word, "end")) {
    const int column = find_variable(word);
    if (column != 0 && !is_integer_variable(*model_, column)) {
      model_->integer.push_back(column);
      ++model_->integer_count;
    }
    read_token(word);
  }
}

// After the unrestricted or an integer section: any further integer sections,
// and the unrestricted section after an integer section when none has been
// read. Anything else after the closing "end" is not read.
void ModelScanner::read_later_sections(bool unrestricted_read) {
  for (;;) {
    skip_blank();
    if (integer_section_follows()) {
      read_integer();
      continue;
    }
    if (!unrestricted_read && begins_with(peek_word(), "unrst")) {
      std::string keyword;
      read_token(keyword);
      read_unrestricted();
      unrestricted_read = true;
      continue;
    }
    return;
  }
}

void ModelScanner::read(LpModel& model) {
  model_ = &model;
  rows_.assign(1, {});

  // The title is the first whitespace-delimited word; the rest of its line is ignored.
  while (pos_ < text_.size() && is_space(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  size_t start = pos_;
  while (pos_ < text_.size() && !is_space(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  model.title = text_.substr(start, pos_ - start);
  skip_line();
  next_char();
  std::string word;
  read_token(word);
  if (equals(word, "gub")) read_gub_groups(word);
  read_objectives(word);
  read_constraints();

  const int m = model.constraint_count;
  const int k = model.objective_count;
  const int n = model.var_count;
  if (!table_fits(m + k + 1LL, n + 1LL)) {
    Stop stop;
    stop.too_large = true;
    stop.error.message = "The model is too large to hold: its matrix would have " +
                         std::to_string(m + k + 1LL) + " rows and " + std::to_string(n + 1LL) +
                         " columns";
    throw stop;
  }
  model.matrix.resize(m + k + 1, n + 1);
  // An objective row has no right-hand side.
  auto copy_row = [&](const std::vector<std::pair<int, double>>& terms, int target,
                      bool objective) {
    for (const auto& [column, value] : terms) {
      if (!(objective && column == 0)) model.matrix[target][column] = value;
    }
  };
  for (int i = 1; i <= m; ++i) copy_row(rows_[constraint_rows_[i - 1]], i, false);
  for (int j = 1; j <= k; ++j) copy_row(rows_[objective_rows_[j - 1]], m + j, true);
}

}  // namespace

ModelRead read_model_text(const std::string& text, LpModel& model, ModelError& error) {
  LpModel fresh;
  try {
    ModelScanner scanner(text);
    scanner.read(fresh);
  } catch (const Stop& stop) {
    error = stop.error;
    return stop.too_large ? ModelRead::kTooLarge : ModelRead::kBad;
  }
  model = std::move(fresh);
  return ModelRead::kRead;
}

namespace {

ModelRead refuse_file_size(ModelError& error) {
  error.line = 0;
  error.message = "The model file is larger than " + std::to_string(kMaxModelFileBytes >> 20) +
                  " MB, more than a model may have";
  return ModelRead::kTooLarge;
}

}  // namespace

ModelRead read_model_file(const std::string& path, std::string& text, ModelError& error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return ModelRead::kNoFile;
  // Read with stdio: a file stream's locale set-up costs more than a small
  // model's whole solve.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (file == nullptr) return ModelRead::kNoFile;
  text.clear();
  if (info.st_size > kMaxModelFileBytes) return refuse_file_size(error);
  if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    // A file that grows without end (a device) is cut off at the limit too.
    if (text.size() + got > static_cast<size_t>(kMaxModelFileBytes)) {
      return refuse_file_size(error);
    }
    text.append(buffer, got);
  }
  // A file that cannot be read to its end is not taken for a shorter model.
  if (std::ferror(file.get())) return ModelRead::kNoFile;
  return ModelRead::kRead;
}

ModelRead read_model(const std::string& path, LpModel& model, ModelError& error) {
  std::string text;
  const ModelRead read = read_model_file(path, text, error);
  if (read != ModelRead::kRead) return read;
  return read_model_text(text, model, error);
}

std::string describe_model_error(const ModelError& error) {
  std::ostringstream out;
  out << "Error in model file, line " << error.line << ": " << error.message;
  return out.str();
}

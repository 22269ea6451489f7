// Reads MPS text, free (fields between blanks) or fixed (fields at their columns).
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange_formats.h"
#include "exchange_text.h"

namespace {

// A bound of this size or more is infinite, as MPS writers mark it.
constexpr double kMpsInfinity = 1e30;

// The section set by the last heading read decides twice what a data line means: in free_record,
// which fields its words go to, and in data, which method takes the record.
enum class Section { kNone, kName, kObjsense, kObjname, kRows, kColumns, kRhs, kRanges, kBounds };

// A data line cut into the six fields of the fixed layout: 1 type, 2 name or
// vector, 3 name, 4 value, 5 name, 6 value; an absent field is empty.
struct Record {
  int line = 0;
  // Fields 3 and 4 form one pair of name and value, fields 5 and 6 a second one, so code that
  // loops over 3 and 5 finds the value at f + 1. Both layouts are brought to this shape, and the
  // section methods need not know which one was read.
  std::string field[7];  // field[1]..field[6]
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Every byte up to 32 separates words, control characters included. The cast matters where char is
// signed: without it bytes from 128 up would be negative, count as blanks and cut names that hold
// them.
std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && static_cast<unsigned char>(line[pos]) <= 32) ++pos;
    const size_t start = pos;
    while (pos < line.size() && static_cast<unsigned char>(line[pos]) > 32) ++pos;
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

// Only the ends are cut. Blanks inside stay, which lets a fixed MPS name or a title such as "MY
// PLAN" come through whole.
std::string trimmed(const std::string& text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && is_blank(text[start])) ++start;
  while (end > start && is_blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// What a row of the ROWS section is.
struct RowEntry {
  char type;       // 'N', 'L', 'G' or 'E'
  int index;       // into the constraint list; -1 for an N row
  bool objective;  // the N row that is the objective
};

// Reads one text in a single pass: read() cuts each data line into a Record, data() hands it to
// the method of the section, and finish() builds the objective and the rows at the end, because
// right-hand sides and ranges come after the coefficients. Columns go straight into the model. The
// state is never reset, so an object serves for one text. The code counts on stop_at not
// returning: after many of its calls the next line would use a missing entry.
class MpsReader {
 public:
  MpsReader(bool fixed_fields, ExchangeModel& model, std::vector<std::string>& notes)
      : fixed_(fixed_fields), model_(model), notes_(notes) {}
  void read(const std::string& text);

 private:
  void header(const std::string& line, int number);
  Record fixed_record(const std::string& line, int number) const;
  Record free_record(const std::string& line, int number) const;
  void data(const Record& record);
  void row_line(const Record& record);
  void column_line(const Record& record);
  void vector_line(const Record& record, bool ranges);
  void bound_line(const Record& record);
  void finish();

  double value_of(const Record& record, int field, const char* what) const;
  const RowEntry& row_of(const Record& record, int field) const;
  // True when the vector named in field 2 is the first one of its section.
  bool first_vector(const Record& record, std::string& chosen, bool& noted, const char* section);

  bool fixed_;
  // Both references belong to the caller and have to outlive the reader.
  ExchangeModel& model_;
  std::vector<std::string>& notes_;
  Section section_ = Section::kNone;
  std::string objective_name_;  // from OBJNAME
  int objective_name_line_ = 0;
  bool maximise_ = false;

  // This vector and the next ones up to row_terms_ run in parallel, one element per L, G or E row,
  // and RowEntry::index points into all of them. A new per-row vector has to grow in row_line as
  // well.
  std::vector<std::string> row_names_;  // of the constraint rows
  std::vector<char> row_types_;
  std::vector<double> rhs_, range_;
  std::vector<bool> has_range_;
  // By row, each pair holding a column index and a coefficient. COLUMNS delivers the entries
  // column by column, so they are gathered here until finish() moves them into the rows.
  std::vector<std::vector<std::pair<int, double>>> row_terms_;
  // Holds the N rows too, so that entries in a dropped free row are still recognised as naming a
  // known row.
  std::unordered_map<std::string, RowEntry> rows_;
  std::vector<std::string> free_rows_;
  std::string objective_row_;
  // One cost per column, in step with model_.columns and lower_given_; a column without an entry
  // in the objective row keeps 0.
  std::vector<double> cost_;

  std::unordered_map<std::string, int> columns_;
  std::string current_column_;
  std::unordered_set<int> current_rows_;  // rows the current column has entered
  bool integer_run_ = false;
  // Tells a lower bound of 0 that the file states from the 0 a column starts with; a negative
  // upper bound treats the two differently.
  std::vector<bool> lower_given_;

  std::string rhs_vector_, range_vector_, bound_vector_;
  bool rhs_noted_ = false, range_noted_ = false, bound_noted_ = false;
  bool ended_ = false;
};

// Lines are counted from 1, skipped ones included, so that messages give the line of the file.
// Anything in the first column other than "*" makes a line a heading, and a leading blank or tab
// makes it data. Text after ENDATA is not read.
void MpsReader::read(const std::string& text) {
  const std::vector<std::string> lines = split_lines(text);
  int number = 0;
  for (const std::string& line : lines) {
    ++number;
    if (line.empty() || line[0] == '*') continue;
    // This also guarantees header() at least one word, which it takes without checking.
    if (split_words(line).empty()) continue;
    if (!is_blank(line[0])) {
      header(line, number);
      if (ended_) break;
    } else {
      if (section_ == Section::kNone)
        stop_at(number, "a data line stands before the first section (NAME, ROWS, ...)");
      data(fixed_ ? fixed_record(line, number) : free_record(line, number));
    }
  }
  if (!ended_) stop_at(number == 0 ? 1 : number, "the file ends before ENDATA");
  finish();
}

// Heading words match in any case. The plain headings only switch the section; the others may
// carry a value on the same line.
void MpsReader::header(const std::string& line, int number) {
  const std::vector<std::string> words = split_words(line);
  const std::string word = upper_case(words[0]);
  struct Heading {
    const char* word;
    Section section;
  };
  static const Heading kPlain[] = {{"ROWS", Section::kRows},
                                   {"COLUMNS", Section::kColumns},
                                   {"RHS", Section::kRhs},
                                   {"RANGES", Section::kRanges},
                                   {"BOUNDS", Section::kBounds}};
  for (const Heading& heading : kPlain) {
    if (word != heading.word) continue;
    if (words.size() > 1) stop_at(number, "the " + word + " line holds nothing else");
    section_ = heading.section;
    return;
  }
  if (word == "NAME") {
    section_ = Section::kName;
    // The cut at 4 drops the word NAME itself, which starts the line because headings have no
    // leading blank. The rest is kept with its inner blanks, and a title already set is not
    // replaced.
    if (model_.title.empty()) model_.title = trimmed(line.substr(4));
  } else if (word == "OBJSENSE") {
    section_ = Section::kObjsense;
    // "OBJSENSE MAX" on one line is turned into a record and sent through data(), so both
    // spellings share one check. The section has to be set before this call, since data() goes by
    // it.
    if (words.size() > 1) {
      Record record;
      record.line = number;
      record.field[1] = words[1];
      data(record);
    }
  } else if (word == "OBJNAME") {
    section_ = Section::kObjname;
    objective_name_line_ = number;
    if (words.size() > 1) objective_name_ = words[1];
  } else if (word == "ENDATA") {
    ended_ = true;
  } else if (word == "SOS" || word == "QUADOBJ" || word == "QMATRIX" || word == "QSECTION" ||
             word == "QCMATRIX" || word == "CSECTION" || word == "INDICATORS" ||
             word == "USERCUTS" || word == "LAZYCONS" || word == "GENCONS" || word == "PWLOBJ") {
    stop_at(number, "the " + word +
                        " section is not supported: a linear model has rows and "
                        "bounds only");
  } else {
    stop_at(number, "\"" + word + "\" is not an MPS section (a data line begins with a blank)");
  }
}

// Cuts by position alone, so names may hold blanks and an absent field stays empty without
// shifting the later ones.
Record MpsReader::fixed_record(const std::string& line, int number) const {
  // Fields in columns 2-3, 5-12, 15-22, 25-36, 40-47 and 50-61 (counted from 1).
  static const size_t kStart[7] = {0, 1, 4, 14, 24, 39, 49};
  // Starts count from 0 and ends are exclusive: field 2 covers indexes 4 to 11, which are columns
  // 5 to 12. Element 0 is a filler that keeps the field numbers as indexes.
  static const size_t kEnd[7] = {0, 3, 12, 22, 36, 47, 61};
  Record record;
  record.line = number;
  size_t last = line.size();
  for (int f : {3, 5}) {
    // A field 3 or 5 that begins with "$" begins a comment.
    if (line.size() > kStart[f] && line[kStart[f]] == '$') {
      // The minimum keeps the earlier comment when both fields begin with "$"; everything from
      // there on is ignored, by the check below as well.
      last = std::min(last, kStart[f]);
    }
  }
  // Text between the fields is refused instead of silently lost. A name of 9 characters starting
  // in column 5 reaches column 13, which belongs to no field, and reading stops there.
  for (size_t i = 0; i < last && i < line.size(); ++i) {
    if (is_blank(line[i])) continue;
    bool inside = false;
    for (int f = 1; f <= 6; ++f) inside = inside || (i >= kStart[f] && i < kEnd[f]);
    if (!inside) {
      stop_at(number, "a character stands outside the fields of fixed MPS (column " +
                          std::to_string(i + 1) + "); read the file as free MPS");
    }
  }
  for (int f = 1; f <= 6; ++f) {
    // The test keeps substr from starting past the end of a short line, where it would throw.
    if (kStart[f] < last)
      record.field[f] = trimmed(line.substr(kStart[f], std::min(kEnd[f], last) - kStart[f]));
  }
  return record;
}

// Said after a line with too many or too few fields in free MPS.
const char kFixedHint[] = " (names with blanks in them read as fixed MPS)";

// Works out from the section and the number of words which fields the words belong to, since free
// MPS gives no positions and lets some words be left out.
Record MpsReader::free_record(const std::string& line, int number) const {
  std::vector<std::string> words = split_words(line);
  // From the third word on, a word that begins with "$" begins a comment.
  for (size_t i = 2; i < words.size(); ++i) {
    if (words[i][0] == '$') {
      words.resize(i);
      break;
    }
  }
  Record record;
  record.line = number;
  const size_t n = words.size();
  // Puts the words from first_word on into consecutive fields starting at first_field; words that
  // would go past field 6 are dropped.
  auto place = [&](int first_field, size_t first_word) {
    for (size_t i = first_word; i < n && first_field + static_cast<int>(i - first_word) <= 6; ++i)
      record.field[first_field + (i - first_word)] = words[i];
  };
  switch (section_) {
    case Section::kRows:
      if (n != 2)
        stop_at(number,
                std::string("a ROWS line holds a type (N, L, G or E) and a row name") + kFixedHint);
      place(1, 0);
      break;
    case Section::kColumns:
      // The third word goes to field 5, where a fixed file has it, so column_line finds markers in
      // the same place. The test comes first because a marker line also has the three words of an
      // ordinary entry.
      if (n == 3 && words[1] == "'MARKER'") {
        record.field[2] = words[0];
        record.field[3] = words[1];
        record.field[5] = words[2];
      } else if (n == 3 || n == 5) {
        place(2, 0);
      } else {
        stop_at(number, std::string("a COLUMNS line holds a column name and one or two pairs of "
                                    "row name and value") +
                            kFixedHint);
      }
      break;
    case Section::kRhs:
    case Section::kRanges:
      // The vector name may be left out: then the words come in pairs.
      if (n < 2 || n > 5) {
        stop_at(number, std::string("an ") + (section_ == Section::kRhs ? "RHS" : "RANGES") +
                            " line holds a vector name and one or two pairs of row name and "
                            "value" +
                            kFixedHint);
      }
      // An odd count means a vector name in front: "RHS c1 4" fills fields 2 to 4, while "c1 4"
      // fills fields 3 and 4 and leaves the vector blank.
      if (n % 2 == 1) {
        place(2, 0);
      } else {
        place(3, 0);
      }
      break;
    case Section::kBounds: {
      // The section allows 2 to 4 words, and their number is judged against the type: "UP x 4" has
      // no bound name, "FR BND x" has one, though both hold three words.
      if (n < 2) stop_at(number, "a BOUNDS line holds a type, a bound name, a column and a value");
      const std::string type = upper_case(words[0]);
      // SC is listed so that its line is laid out normally and bound_line can refuse it with a
      // message of its own.
      const bool valued = type == "UP" || type == "LO" || type == "FX" || type == "LI" ||
                          type == "UI" || type == "SC";
      const size_t without_vector = valued ? 3 : 2;
      record.field[1] = type;
      double value = 0.0;
      // "UP BND x" ends in a word that is no number, so it is read as a bound name and a column.
      // Field 4 stays empty and value_of then reports the missing value, instead of a column BND
      // being looked up.
      if (valued && n == 3 && !parse_number(words[2], value)) {
        place(2, 1);  // a bound name and a column, and the value left out
      } else if (n == without_vector) {
        place(3, 1);
      } else if (n == without_vector + 1 || (!valued && n == 4)) {
        // A value after a type that takes none (as some writers put after BV) is passed over.
        place(2, 1);
        if (!valued) record.field[4].clear();
      } else {
        stop_at(number, std::string("a BOUNDS line holds a type, a bound name, a column and a "
                                    "value") +
                            kFixedHint);
      }
      break;
    }
    default:
      place(1, 0);
      break;
  }
  return record;
}

// An infinite result is not refused here: coefficients, right-hand sides and ranges are tested by
// their callers, and bounds may be infinite.
double MpsReader::value_of(const Record& record, int field, const char* what) const {
  double value = 0.0;
  const std::string& text = record.field[field];
  if (text.empty()) stop_at(record.line, std::string("a value was expected as ") + what);
  if (!parse_number(text, value)) {
    stop_at(record.line, "\"" + text + "\" is not a number (" + what + ")");
  }
  return value;
}

// The row has to be declared in ROWS already, so the sections that use rows depend on ROWS coming
// first. The reference points into rows_.
const RowEntry& MpsReader::row_of(const Record& record, int field) const {
  auto found = rows_.find(record.field[field]);
  if (found == rows_.end())
    stop_at(record.line, "the row \"" + record.field[field] + "\" is not in the ROWS section");
  return found->second;
}

void MpsReader::data(const Record& record) {
  switch (section_) {
    case Section::kName:
      stop_at(record.line, "a data line stands after NAME; the ROWS section comes first");
    case Section::kObjsense: {
      // The word is in field 1 for free text and for the heading line, but in field 2 for a fixed
      // line that has it in columns 5 to 12.
      const std::string sense = record.field[1].empty() ? record.field[2] : record.field[1];
      if (sense == "MAX" || sense == "MAXIMIZE" || sense == "MAXIMISE") {
        maximise_ = true;
      } else if (sense == "MIN" || sense == "MINIMIZE" || sense == "MINIMISE") {
        maximise_ = false;
      } else {
        stop_at(record.line, "OBJSENSE is MAX or MIN, not \"" + sense + "\"");
      }
      break;
    }
    case Section::kObjname:
      objective_name_ = record.field[1].empty() ? record.field[2] : record.field[1];
      break;
    case Section::kRows:
      row_line(record);
      break;
    case Section::kColumns:
      column_line(record);
      break;
    case Section::kRhs:
      vector_line(record, false);
      break;
    case Section::kRanges:
      vector_line(record, true);
      break;
    case Section::kBounds:
      bound_line(record);
      break;
    case Section::kNone:
      break;
  }
}

// Registers a row under its name; L, G and E rows also get a slot in the parallel vectors, with a
// right-hand side of 0 and no range until later sections give them.
void MpsReader::row_line(const Record& record) {
  if (!model_.columns.empty()) stop_at(record.line, "the ROWS section comes before COLUMNS");
  const std::string& type = record.field[1];
  const std::string& name = record.field[2];
  if (name.empty()) stop_at(record.line, "a row needs a name");
  if (type.size() != 1 || std::string("NLGEnlge").find(type[0]) == std::string::npos)
    stop_at(record.line, "a row type is N, L, G or E, not \"" + type + "\"");
  const char kind = upper_case(type)[0];
  RowEntry entry{kind, -1, false};
  if (kind == 'N') {
    // Without OBJNAME the first N row is the objective; with it, only the N row of that name. The
    // choice is made as rows are read, so the name has to be known before ROWS.
    const bool chosen = objective_name_.empty() ? objective_row_.empty() : name == objective_name_;
    if (chosen) {
      entry.objective = true;
      objective_row_ = name;
    } else {
      free_rows_.push_back(name);
    }
  } else {
    // The index is taken before the name is pushed, which makes it the position the row is about
    // to get.
    entry.index = static_cast<int>(row_names_.size());
    row_names_.push_back(name);
    row_types_.push_back(kind);
    rhs_.push_back(0.0);
    range_.push_back(0.0);
    has_range_.push_back(false);
    row_terms_.emplace_back();
  }
  // Emplace leaves an existing entry alone and reports it, so one test catches a repeated name
  // even between rows of different types.
  if (!rows_.emplace(name, entry).second)
    stop_at(record.line, "the row \"" + name + "\" is named twice in ROWS");
}

void MpsReader::column_line(const Record& record) {
  const std::string& name = record.field[2];
  // Markers switch the integer run on or off for the columns that start after them and create no
  // column. Field 4 is the fallback for a fixed line whose marker word stands in columns 25 to 36.
  if (record.field[3] == "'MARKER'") {
    const std::string& marker = record.field[5].empty() ? record.field[4] : record.field[5];
    if (marker == "'INTORG'") {
      integer_run_ = true;
    } else if (marker == "'INTEND'") {
      integer_run_ = false;
    } else {
      stop_at(record.line, "a marker is 'INTORG' or 'INTEND', not " + marker);
    }
    return;
  }
  if (name.empty()) stop_at(record.line, "a COLUMNS line begins with the column name");
  // A change of name opens a new column. Since the lines of a column have to stand together, the
  // current column is always the last one in the model, and a name met again later is an error.
  if (name != current_column_) {
    if (columns_.count(name) != 0) {
      stop_at(record.line, "the column \"" + name +
                               "\" appears again after other columns: its lines "
                               "stand together");
    }
    columns_.emplace(name, static_cast<int>(model_.columns.size()));
    ExchangeColumn column;
    column.name = name;
    // Only the integer mark comes from the run; the bounds are left as a new column has them.
    column.integer = integer_run_;
    model_.columns.push_back(column);
    lower_given_.push_back(false);
    cost_.push_back(0.0);
    current_column_ = name;
    current_rows_.clear();
  }
  const int column = static_cast<int>(model_.columns.size()) - 1;
  for (int f : {3, 5}) {
    if (record.field[f].empty()) {
      if (!record.field[f + 1].empty()) stop_at(record.line, "a value stands without its row");
      continue;
    }
    const RowEntry& row = row_of(record, f);
    // The value is read before free N rows are skipped, so a bad number in a dropped row still
    // stops the reading.
    const double value = value_of(record, f + 1, "a coefficient");
    if (!std::isfinite(value)) stop_at(record.line, "a coefficient cannot be infinite");
    // The objective has no index among the constraint rows; -1 lets the same set catch a second
    // objective entry for the column.
    const int key = row.objective ? -1 : row.index;
    if (row.type == 'N' && !row.objective) continue;
    if (!current_rows_.insert(key).second) {
      stop_at(record.line,
              "the column \"" + name + "\" has two entries in the row \"" + record.field[f] + "\"");
    }
    if (row.objective) {
      cost_[column] = value;
    } else {
      row_terms_[row.index].emplace_back(column, value);
    }
  }
}

// The first vector name met is the one kept. Lines without a name are accepted as belonging to it,
// wherever they stand, and the note about other vectors is written once per section.
bool MpsReader::first_vector(const Record& record, std::string& chosen, bool& noted,
                             const char* section) {
  const std::string& vector = record.field[2];
  if (chosen.empty() && !vector.empty()) chosen = vector;
  if (vector.empty() || vector == chosen) return true;
  if (!noted) {
    notes_.push_back(std::string("Only the first ") + section + " vector \"" + chosen +
                     "\" is read; \"" + vector + "\" and any other are passed over.");
    noted = true;
  }
  return false;
}

// Serves RHS and RANGES alike. A line of a vector that was not chosen is skipped whole, its row
// names and numbers unchecked. A row given twice keeps the later value.
void MpsReader::vector_line(const Record& record, bool ranges) {
  if (ranges ? !first_vector(record, range_vector_, range_noted_, "RANGES")
             : !first_vector(record, rhs_vector_, rhs_noted_, "RHS")) {
    return;
  }
  for (int f : {3, 5}) {
    if (record.field[f].empty()) {
      if (!record.field[f + 1].empty()) stop_at(record.line, "a value stands without its row");
      continue;
    }
    const RowEntry& row = row_of(record, f);
    const double value = value_of(record, f + 1, ranges ? "a range" : "a right-hand side");
    if (!std::isfinite(value)) stop_at(record.line, "an infinite value cannot stand here");
    if (row.type == 'N') {
      // A right-hand side of 0 changes no optimal value, so it is dropped without a note. Values
      // on free N rows are also passed over silently, as those rows are dropped anyway.
      if (row.objective && !ranges && value != 0.0) {
        notes_.push_back("The right-hand side " + short_number(value) +
                         " of the objective row (line " + std::to_string(record.line) +
                         ") is an objective constant, which is dropped: optimal values "
                         "differ from the file's by it.");
      }
      if (row.objective && ranges) {
        notes_.push_back("The range " + short_number(value) + " of the objective row (line " +
                         std::to_string(record.line) +
                         ") means nothing for an objective and is dropped.");
      }
      continue;
    }
    if (ranges) {
      range_[row.index] = value;
      has_range_[row.index] = true;
    } else {
      rhs_[row.index] = value;
    }
  }
}

// Each line changes the bounds the column has at that point, so the order of lines counts: a later
// one overrides what an earlier one set for the same side.
void MpsReader::bound_line(const Record& record) {
  if (!first_vector(record, bound_vector_, bound_noted_, "BOUNDS")) return;
  const std::string type = upper_case(record.field[1]);
  auto found = columns_.find(record.field[3]);
  if (found == columns_.end()) {
    stop_at(record.line, "the column \"" + record.field[3] + "\" is not in the COLUMNS section");
  }
  ExchangeColumn& column = model_.columns[found->second];
  // Anything from 1e30 up becomes kInfinity, and likewise below zero, because later code
  // recognises an absent bound by comparing with exactly that value.
  auto bound_value = [&]() {
    const double value = value_of(record, 4, "a bound");
    if (value >= kMpsInfinity) return kInfinity;
    if (value <= -kMpsInfinity) return -kInfinity;
    return value;
  };
  if (type == "UP" || type == "UI") {
    column.upper = bound_value();
    // "UP x -5" alone would leave 0 <= x <= -5, which nothing meets, so x gets the range from
    // -infinity to -5. If a line "LO x 0" came before, the 0 was asked for and stays.
    if (column.upper < 0.0 && column.lower == 0.0 && !lower_given_[found->second]) {
      column.lower = -kInfinity;
      notes_.push_back("The column \"" + column.name + "\" has a negative upper bound and no " +
                       "lower bound (line " + std::to_string(record.line) +
                       "): as most MPS readers do, its lower bound is taken as -infinity.");
    }
  } else if (type == "LO" || type == "LI") {
    column.lower = bound_value();
    lower_given_[found->second] = true;
  } else if (type == "FX") {
    column.lower = column.upper = bound_value();
    lower_given_[found->second] = true;
  } else if (type == "FR") {
    column.lower = -kInfinity;
    column.upper = kInfinity;
    lower_given_[found->second] = true;
  } else if (type == "MI") {
    column.lower = -kInfinity;
    lower_given_[found->second] = true;
  } else if (type == "PL") {
    column.upper = kInfinity;
  } else if (type == "BV") {
    column.lower = 0.0;
    column.upper = 1.0;
    column.integer = true;
    lower_given_[found->second] = true;
  } else if (type == "SC") {
    stop_at(record.line, "semi-continuous bounds (SC) are not supported");
  } else {
    stop_at(record.line,
            "a bound type is UP, LO, FX, FR, MI, PL, BV, LI or UI, not \"" + type + "\"");
  }
  if (type == "LI" || type == "UI") column.integer = true;
  // Checked after every type, so it also catches FX with a value such as 1e30, which sets both
  // sides to +infinity.
  if (column.lower == kInfinity || column.upper == -kInfinity)
    stop_at(record.line, "a lower bound cannot be +infinity, nor an upper bound -infinity");
}

// Runs once, after ENDATA, and moves the gathered terms out of row_terms_. The costs keep the
// signs of the file; a maximised objective is only marked as such.
void MpsReader::finish() {
  if (objective_row_.empty() && !objective_name_.empty()) {
    stop_at(objective_name_line_,
            "OBJNAME names \"" + objective_name_ + "\", which is not an N row of ROWS");
  }
  ExchangeObjective objective;
  // A text without an N row still yields an objective, named "obj", with a cost of 0 for every
  // column.
  objective.name = objective_row_.empty() ? "obj" : objective_row_;
  objective.maximise = maximise_;
  objective.cost = cost_;
  model_.objectives.push_back(objective);
  for (size_t i = 0; i < row_names_.size(); ++i) {
    ExchangeRow row;
    row.name = row_names_[i];
    row.terms = std::move(row_terms_[i]);
    const double b = rhs_[i];
    const double r = range_[i];
    // A range gives the row its second limit. With right-hand side 10 and range -4, an L row
    // becomes 6 to 10 and a G row 10 to 14, the sign being ignored. For an E row the sign picks
    // the side: -4 gives 6 to 10, 4 gives 10 to 14, and 0 leaves it an equation.
    switch (row_types_[i]) {
      case 'L':
        row.upper = b;
        if (has_range_[i]) row.lower = b - std::fabs(r);
        break;
      case 'G':
        row.lower = b;
        if (has_range_[i]) row.upper = b + std::fabs(r);
        break;
      default:
        row.lower = row.upper = b;
        if (has_range_[i] && r > 0.0) row.upper = b + r;
        if (has_range_[i] && r < 0.0) row.lower = b + r;
        break;
    }
    model_.rows.push_back(std::move(row));
  }
  if (!free_rows_.empty()) {
    notes_.push_back("Free rows (N rows after the objective) restrict nothing and are dropped: " +
                     name_list(free_rows_) + ".");
  }
}

}  // namespace

// A new MpsReader is built inside the callback and fills the model and the notes that run_reader
// passes in, not the caller's own directly.
bool read_mps_text(const std::string& text, bool fixed_fields, ExchangeModel& model,
                   std::vector<std::string>& notes, ExchangeError& error) {
  return run_reader(model, notes, error,
                    [&](ExchangeModel& fresh, std::vector<std::string>& found) {
                      MpsReader reader(fixed_fields, fresh, found);
                      reader.read(text);
                    });
}

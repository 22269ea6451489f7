// The comparison matrix, its entries and file, and the consistency of its judgements.
#include "comparison_matrix.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ahp.h"

namespace {

// on_scale(1.0 / x) with x = 9 does this same division, so the entry 1/9 meets the limit exactly.
// A decimal rounded down, such as 0.1111, falls below it and is refused.
constexpr double kLowestValue = 1.0 / 9.0;
constexpr double kHighestValue = 9.0;
// save_text writes this line and load_text demands it, so another wording would shut out the
// matrices already saved.
constexpr char kFileHeading[] = "Castrel comparison matrix";

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A whole text as one finite decimal number, in any locale.
bool read_number(const std::string& text, double& value) {
  // from_chars takes neither leading blanks nor a plus sign, so callers trim first. It stops at
  // the first character it can't use, and the test of end against last then refuses 3,5 or 3x. It
  // also reads inf and nan, hence isfinite. The caller's value changes only on success.
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  double read = 0.0;
  const auto [end, error] = std::from_chars(first, last, read);
  if (error != std::errc() || end != last || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool on_scale(double value) { return value >= kLowestValue && value <= kHighestValue; }

// Goes by the text, which parse_judgement and scale_judgements write without blanks around the
// slash.
bool is_reciprocal(const Judgement& judgement) { return judgement.text.rfind("1/", 0) == 0; }

std::string short_number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// The lines of a text, at CR LF, CR or LF.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // The LF of a CR LF pair is skipped here; otherwise each such line would be followed by an
      // empty one and load_text would count wrongly.
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
  return lines;
}

// The AHP tables of goalmex for the matrix's judgements.
void fill_tables(const ComparisonMatrix& matrix, AhpTables& ahp) {
  const int n = matrix.size();
  // The tables get their size before any comparison is set. Only pairs with i < j are passed, each
  // as a signed answer in which -3 stands for 1/3.
  size_ahp(n, ahp);
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) set_comparison(ahp, i, j, matrix.judgement(i, j).answer);
  }
}

}  // namespace

// The result is built in a local and copied out only at the end, so a refused entry leaves the
// caller's judgement as it was. The entry " 1 / 3 " gives the text 1/3 and the answer -3.
EntryError parse_judgement(const std::string& entry, Judgement& judgement) {
  const std::string text = trimmed(entry);
  if (text.empty()) return EntryError::kEmpty;
  Judgement read;
  const size_t slash = text.find('/');
  if (slash != std::string::npos) {
    const std::string divisor = trimmed(text.substr(slash + 1));
    double x = 0.0;
    if (trimmed(text.substr(0, slash)) != "1" || !read_number(divisor, x)) {
      return EntryError::kNotANumber;
    }
    // Tested before the division below, which a divisor of zero would spoil. The scale applies to
    // the quotient, not the divisor: 1/0.5 is 2 and passes, 1/10 does not.
    if (x <= 0.0) return EntryError::kNotPositive;
    if (!on_scale(1.0 / x)) return EntryError::kOffScale;
    read.text = "1/" + divisor;
    read.answer = -x;
  } else {
    double v = 0.0;
    if (!read_number(text, v)) return EntryError::kNotANumber;
    if (v <= 0.0) return EntryError::kNotPositive;
    if (!on_scale(v)) return EntryError::kOffScale;
    read.text = text;
    read.answer = v;
  }
  judgement = read;
  return EntryError::kNone;
}

std::string entry_note(EntryError error, const std::string& entry) {
  const std::string quoted = "\"" + trimmed(entry) + "\"";
  switch (error) {
    case EntryError::kNone:
      break;
    case EntryError::kEmpty:
      return "Enter a judgement: 1 for equal importance, up to 9 or down to 1/9.";
    case EntryError::kNotANumber:
      return quoted + " is not a judgement: enter a number such as 3, or its reciprocal as 1/3.";
    case EntryError::kNotPositive:
      return quoted +
             " is not a judgement: importance is a positive number; write \"j is 3 times as "
             "important as i\" as 1/3.";
    case EntryError::kOffScale:
      return quoted + " is off Saaty's scale, which runs from 1/9 to 9.";
  }
  return std::string();
}

// Undoes the sign convention of the answers: 3 gives 3, and -3 gives -1 / -3, one third.
double judgement_value(const Judgement& judgement) {
  return judgement.answer > 0 ? judgement.answer : -1.0 / judgement.answer;
}

// Works on the text where it can, so that no rounding shows: 1/3 turns into 3, and 3 into 1/3. An
// entry below 1 typed as a decimal is divided out instead, so 0.5 shows 2 and 0.3 shows 3.333.
std::string reciprocal_text(const Judgement& judgement) {
  if (is_reciprocal(judgement)) return judgement.text.substr(2);
  if (judgement.answer == 1.0) return judgement.text;
  if (judgement.answer >= 1.0) return "1/" + judgement.text;
  return short_number(1.0 / judgement.answer);
}

// Seventeen judgements in rising order, 1/9 to 1/2 and then 1 to 9; evaluate tries them as
// replacements.
std::vector<Judgement> scale_judgements() {
  std::vector<Judgement> scale;
  for (int x = 9; x >= 2; --x) scale.push_back({"1/" + std::to_string(x), -1.0 * x});
  for (int x = 1; x <= 9; ++x) scale.push_back({std::to_string(x), 1.0 * x});
  return scale;
}

double random_index(int n) {
  // Saaty's random consistency indices.
  static const double kIndex[] = {0.0,  0.0,  0.0,  0.58, 0.90, 1.12, 1.24, 1.32,
                                  1.41, 1.45, 1.49, 1.51, 1.48, 1.56, 1.57, 1.59};
  return n >= 0 && n <= 15 ? kIndex[n] : 0.0;
}

// Names are numbered from 1, so slot 0 stays unused. Room for the largest matrix is taken at once,
// and resize only resets entries.
ComparisonMatrix::ComparisonMatrix(int criteria)
    : names_(kMostCriteria + 1), upper_(kMostCriteria * kMostCriteria) {
  for (int i = 1; i <= kMostCriteria; ++i) names_[i] = default_name(i);
  resize(criteria);
}

// A count out of range is brought to the nearest limit, not refused.
void ComparisonMatrix::resize(int criteria) {
  const int size = criteria < kFewestCriteria ? kFewestCriteria
                   : criteria > kMostCriteria ? kMostCriteria
                                              : criteria;
  // Criteria that leave forget their names and judgements.
  for (int i = size + 1; i <= size_; ++i) names_[i] = default_name(i);
  for (int i = 1; i <= kMostCriteria; ++i) {
    for (int j = i + 1; j <= kMostCriteria; ++j) {
      // As i < j, testing j alone finds each pair that involves a criterion beyond the new size.
      // Criteria added later therefore start with fresh judgements.
      if (j > size) upper_[index(i, j)] = Judgement();
    }
  }
  size_ = size;
}

void ComparisonMatrix::set_name(int i, const std::string& name) {
  const std::string kept = trimmed(name);
  // A blank name falls back to the default, so no criterion goes unnamed.
  names_[i] = kept.empty() ? default_name(i) : kept;
}

std::string ComparisonMatrix::default_name(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "z%2d", i);
  return name;
}

// The stored judgement is handed over directly; parse_judgement leaves it alone when it reports an
// error.
EntryError ComparisonMatrix::set_entry(int i, int j, const std::string& entry) {
  return parse_judgement(entry, upper_[index(i, j)]);
}

// The lower triangle is worked out from the upper one on request, so the two can't disagree.
double ComparisonMatrix::value(int i, int j) const {
  if (i == j) return 1.0;
  if (i < j) return judgement_value(judgement(i, j));
  return 1.0 / judgement_value(judgement(j, i));
}

std::string ComparisonMatrix::shown(int i, int j) const {
  if (i == j) return "1";
  if (i < j) return judgement(i, j).text;
  return reciprocal_text(judgement(j, i));
}

// Goes row by row above the diagonal: for three criteria the pairs are 1-2, 1-3 and 2-3. A
// reciprocal is written as its negated divisor, 1/3 as -3.
std::string ComparisonMatrix::goalmex_answers() const {
  std::string answers;
  for (int i = 1; i < size_; ++i) {
    for (int j = i + 1; j <= size_; ++j) {
      const Judgement& judgement = this->judgement(i, j);
      answers += is_reciprocal(judgement) ? "-" + judgement.text.substr(2) : judgement.text;
      answers += "\n";
    }
  }
  return answers;
}

// The order of heading, count, names and judgements is what load_text expects, and a change here
// needs the same change there.
std::string ComparisonMatrix::save_text() const {
  std::string text = std::string(kFileHeading) + "\r\n";
  text += "criteria " + std::to_string(size_) + "\r\n";
  for (int i = 1; i <= size_; ++i) text += names_[i] + "\r\n";
  for (int i = 1; i < size_; ++i) {
    for (int j = i + 1; j <= size_; ++j) text += judgement(i, j).text + "\r\n";
  }
  return text;
}

bool ComparisonMatrix::load_text(const std::string& text, ComparisonMatrix& matrix,
                                 std::string& error) {
  const std::vector<std::string> lines = split_lines(text);
  auto fail = [&](size_t line, const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  if (lines.empty() || trimmed(lines[0]) != kFileHeading) {
    return fail(1, "this is not a Castrel comparison matrix file");
  }
  const std::string count = lines.size() > 1 ? trimmed(lines[1]) : std::string();
  double criteria = 0.0;
  // Whole value and range are checked before the cast to int, so 2.5 or 16 is refused, not cut or
  // clamped.
  if (count.rfind("criteria ", 0) != 0 || !read_number(trimmed(count.substr(9)), criteria) ||
      criteria != std::floor(criteria) || criteria < kFewestCriteria || criteria > kMostCriteria) {
    return fail(2, "\"criteria n\" with n from 2 to 15 was expected");
  }
  ComparisonMatrix read(static_cast<int>(criteria));
  const int n = read.size();
  // Counts from 0, while messages count from 1, hence the line + 1 below. With three criteria the
  // names are at 2 to 4 and the judgements at 5 to 7.
  size_t line = 2;
  for (int i = 1; i <= n; ++i, ++line) {
    if (line >= lines.size())
      return fail(line + 1, "the file ends before the name of z" + std::to_string(i));
    read.set_name(i, lines[line]);
  }
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j, ++line) {
      if (line >= lines.size()) return fail(line + 1, "the file ends before all judgements");
      const EntryError entry = read.set_entry(i, j, lines[line]);
      if (entry != EntryError::kNone) return fail(line + 1, entry_note(entry, lines[line]));
    }
  }
  if (line < lines.size()) return fail(line + 1, "there are more lines than judgements");
  // Reached only when the whole text was good; a failed load leaves the caller's matrix untouched.
  matrix = read;
  return true;
}

Consistency evaluate(const ComparisonMatrix& matrix) {
  const int n = matrix.size();
  Consistency result;
  AhpTables ahp;
  fill_tables(matrix, ahp);
  power_iteration(ahp);
  // The results are copied now because the search below reuses ahp and overwrites its weights and
  // lambda.
  result.weight = ahp.weight;
  result.lambda_max = ahp.lambda;
  result.ci = consistency_index(ahp);
  result.settled = ahp.settled;
  result.ri = random_index(n);
  result.has_cr = n >= 3;
  // The random index is 0 for two criteria, so the ratio below would divide by zero.
  if (!result.has_cr) return result;
  result.cr = result.ci / result.ri;
  result.acceptable = result.cr <= kAcceptableRatio;
  if (result.acceptable) return result;

  // Every single judgement changed to every other value of the scale: the
  // change that lowers lambda max most marks the judgement most at odds.
  const std::vector<Judgement> scale = scale_judgements();
  // Starting from the present lambda max means that only a real improvement is suggested, and on a
  // tie the first one found stays. Fifteen criteria have 105 judgements, so the search runs at
  // most 105 x 17 = 1785 power iterations.
  double lowest = ahp.lambda;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const Judgement& current = matrix.judgement(i, j);
      for (const Judgement& candidate : scale) {
        if (candidate.answer == current.answer) continue;
        set_comparison(ahp, i, j, candidate.answer);
        power_iteration(ahp);
        if (ahp.lambda < lowest) {
          lowest = ahp.lambda;
          result.worst_i = i;
          result.worst_j = j;
          result.suggestion = candidate;
          result.cr_after = consistency_index(ahp) / result.ri;
        }
      }
      // Puts the judgement back before the next pair is tried; without this the trials would pile
      // up and no longer show the effect of a single change.
      set_comparison(ahp, i, j, current.answer);
    }
  }
  return result;
}

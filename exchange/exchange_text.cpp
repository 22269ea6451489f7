/*
 * Converts between doubles and their text, and makes the names of a model fit the rules of an
 * output format. Column names go through fit_names, which asks the callbacks in NameRules what may
 * stay and how the rest is changed, and appends each change to a list. That list then feeds the
 * functions that word the note and the comment lines about changed names. Nothing is remembered
 * from one call to the next.
 */
#include "exchange_text.h"

#include <charconv>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace {

std::string number_text(double value, std::chars_format format) {
  if (value == 0.0) return "0";
  // Fixed notation can be long: the largest double has 309 digits before the point, and tiny ones
  // run to more than 320 characters.
  char buffer[400];
  const std::to_chars_result done = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  if (done.ec != std::errc()) return "0";  // not reached for a finite value
  return std::string(buffer, done.ptr);
}

// The length of the run of digits at `pos`.
size_t digit_run(const std::string& token, size_t pos) {
  size_t end = pos;
  while (end < token.size() && is_ascii_digit(token[end])) ++end;
  return end - pos;
}

}  // namespace

// The operators of the LP grammar, such as + - < > = : and the backslash, are not in the set, so a
// name ends where one of them begins.
bool is_lp_name_char(char c) {
  static const std::string symbols = "!\"#$%&()/,.;?@_`'{}|~";
  return is_ascii_letter(c) || is_ascii_digit(c) || symbols.find(c) != std::string::npos;
}

std::string plain_number(double value) { return number_text(value, std::chars_format::fixed); }

std::string short_number(double value) { return number_text(value, std::chars_format::general); }

// The token is first checked by hand against the grammar and then converted by from_chars over the
// same characters. `value` is written only on success.
bool parse_number(const std::string& token, double& value) {
  size_t start = 0;
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    start = 1;
  }
  const std::string word = lower_case(token.substr(start));
  if (word == "inf" || word == "infinity") {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return true;
  }
  size_t pos = start;
  const size_t whole = digit_run(token, pos);
  pos += whole;
  size_t fraction = 0;
  if (pos < token.size() && token[pos] == '.') {
    fraction = digit_run(token, pos + 1);
    pos += 1 + fraction;
  }
  // "5." and ".5" pass, a lone "." does not.
  if (whole + fraction == 0) return false;
  long exponent = 0;
  if (pos < token.size() && (token[pos] == 'e' || token[pos] == 'E')) {
    ++pos;
    const bool down = pos < token.size() && token[pos] == '-';
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) ++pos;
    const size_t digits = digit_run(token, pos);
    if (digits == 0) return false;
    for (size_t k = 0; k < digits; ++k) {
      // Growth stops once the exponent reaches 100000, so a long run of digits cannot overflow it.
      if (exponent < 100000) exponent = 10 * exponent + (token[pos + k] - '0');
    }
    if (down) exponent = -exponent;
    pos += digits;
  }
  if (pos != token.size()) return false;
  // from_chars takes no "+" and works in the C locale whatever the program's locale.
  const char* first = token.data() + (negative ? 0 : start);
  double read = 0.0;
  const std::from_chars_result done = std::from_chars(first, token.data() + pos, read);
  if (done.ptr != token.data() + pos) return false;
  if (done.ec == std::errc::result_out_of_range) {
    // Too small to hold is 0; too large is refused. The first nonzero digit
    // tells which: its place before or after the point, moved by the exponent.
    size_t k = start;
    // `place` is the decimal position of the first nonzero digit: 3 for "123", -2 for "0.001". So
    // "123e400" gives 403 and is refused, while "0.001e-400" gives -402 and is read as 0.
    long place = 0;
    while (k < start + whole && token[k] == '0') ++k;
    if (k < start + whole) {
      place = static_cast<long>(start + whole - k);
    } else {
      k = start + whole + 1;
      while (k < start + whole + 1 + fraction && token[k] == '0') ++k, --place;
    }
    if (place + exponent > 0) return false;
    read = 0.0;
  }
  value = read;
  return true;
}

std::string lower_case(std::string text) {
  // Only ASCII letters change, whatever the locale, and the length stays the same, so positions
  // found in the result also hold in the original.
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string upper_case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::vector<std::string> fit_names(const std::vector<std::string>& names, const NameRules& rules,
                                   std::vector<NameChange>& changes) {
  std::vector<std::string> written(names.size());
  std::vector<bool> kept(names.size(), false);
  std::unordered_set<std::string> taken;
  for (size_t i = 0; i < names.size(); ++i) {
    // The second copy of a name fails the insert and is left for the next pass, which has to give
    // it another name.
    if (rules.holds(names[i]) && taken.insert(names[i]).second) {
      written[i] = names[i];
      kept[i] = true;
    }
  }
  std::unordered_map<std::string, long> next_number;  // of each fitted name, the next to try
  for (size_t i = 0; i < names.size(); ++i) {
    if (kept[i]) continue;
    const std::string base = rules.fit(names[i]);
    const bool numbered = base.empty() && rules.numbered != nullptr;
    // A numbered name within the longest the format holds: the base is cut before the number.
    auto with_number = [&rules](const std::string& stem, const std::string& suffix) {
      // With a longest of 8, "ABCDEFGH" and the suffix "_2" give "ABCDEF_2".
      if (rules.longest == 0 || stem.size() + suffix.size() <= rules.longest) return stem + suffix;
      return stem.substr(0, rules.longest > suffix.size() ? rules.longest - suffix.size() : 0) +
             suffix;
    };
    // Names with the same base share one counter, so the search does not start over for each. It
    // starts at 2 because the bare base counts as the first.
    long& number = next_number.emplace(base, numbered ? 1 : 2).first->second;
    std::string name = numbered ? rules.numbered + std::to_string(number++) : base;
    // The insert both tests the name and reserves it for the names still to come.
    while (!taken.insert(name).second) {
      name = numbered ? rules.numbered + std::to_string(number++)
                      : with_number(base, rules.separator + std::to_string(number++));
    }
    written[i] = name;
    changes.emplace_back(names[i], name);
  }
  return written;
}

std::vector<std::string> fit_column_names(const ExchangeModel& model, const NameRules& rules,
                                          std::vector<NameChange>& changes) {
  std::vector<std::string> names;
  for (const ExchangeColumn& column : model.columns) names.push_back(column.name);
  return fit_names(names, rules, changes);
}

std::string name_list(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

std::string changed_names_note(size_t count, const char* format, const char* where) {
  return std::to_string(count) + (count == 1 ? " name was" : " names were") + " changed to fit " +
         format + "; the changes are listed " + where + ".";
}

std::string changed_names_lines(const std::vector<NameChange>& changes, const char* prefix,
                                const char* line_end) {
  std::string lines;
  for (const NameChange& change : changes)
    lines += prefix + change.first + "  " + change.second + line_end;
  return lines;
}

std::string one_word(std::string text) {
  for (char& c : text) {
    // Without the cast, bytes from 128 up could be negative where char is signed and would be
    // replaced too.
    if (static_cast<unsigned char>(c) <= 32) c = '_';
  }
  return text;
}

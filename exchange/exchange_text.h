// Numbers, lines and names as the exchange readers and writers spell them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "exchange_model.h"
#include "text_lines.h"

inline bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// A character of a CPLEX LP name: a letter, a digit or one of !"#$%&()/,.;?@_`'{}|~.
bool is_lp_name_char(char c);

// The shortest decimal that reads back as `value`, without an exponent (the
// model file grammar has none). -0 is written 0.
std::string plain_number(double value);

// The shortest text that reads back as `value`, with an exponent where shorter.
std::string short_number(double value);

// Reads a whole token as a number: an optional sign, digits with an optional
// point (or a point and digits), an optional exponent; "inf" and "infinity" in
// any case, with an optional sign, are infinite. False for anything else and
// for a finite number too large for a double.
bool parse_number(const std::string& token, double& value);

std::string lower_case(std::string text);
std::string upper_case(std::string text);

// The text with every blank and control character made "_", so it stays one word.
std::string one_word(std::string text);
std::string upper_case(std::string text);

// How one format wants its names: which names it holds as they are, how a name
// it cannot hold is changed, and what joins a number to a changed name that
// would otherwise be taken already.
struct NameRules {
  bool (*holds)(const std::string& name);
  std::string (*fit)(const std::string& name);
  const char* separator;
  // The longest name the format holds (0: no limit): a numbered name is cut before its number.
  std::size_t longest = 0;
  // A name that `fit` leaves empty (nothing of it can be kept) is this word numbered from 1
  // ("x1", "x2", ...); null for a format whose `fit` never gives an empty name.
  const char* numbered = nullptr;
};

// "a, b, c".
std::string name_list(const std::vector<std::string>& names);

// A name as written and the name it had in the model read.
using NameChange = std::pair<std::string, std::string>;

// The names written for `names`: a name the format holds stays; another is
// changed by `rules.fit` and, when the result is taken, numbered from 2 on (a
// name fit leaves empty is `rules.numbered` numbered from 1).
// Names are kept first, in order, so a kept name never gives way to a changed
// one. Every change is appended to `changes` as (original, written).
std::vector<std::string> fit_names(const std::vector<std::string>& names, const NameRules& rules,
                                   std::vector<NameChange>& changes);

// fit_names over the names of the model's columns.
std::vector<std::string> fit_column_names(const ExchangeModel& model, const NameRules& rules,
                                          std::vector<NameChange>& changes);

// One line for each change, "original  written", after `prefix`.
std::string changed_names_lines(const std::vector<NameChange>& changes, const char* prefix,
                                const char* line_end);

// The note that `count` names were changed to fit `format` ("the LP format"),
// the changes being listed `where` ("in its comments").
std::string changed_names_note(size_t count, const char* format, const char* where);

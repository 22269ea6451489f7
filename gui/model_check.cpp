// The model text check: a count of syntax errors in the objective box and the constraints box.

#include "model_check.h"

#include <cstddef>

namespace {

// What a token is, by its first character; `none` is the state before the first token.
enum class TokenClass {
  none,
  number,
  sign,
  product,
  power,
  greater,
  less,
  equal,
  open_bracket,
  close_bracket,
  name
};

constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool is_operator_char(unsigned char c) {
  switch (c) {
    case '+':
    case '-':
    case '/':
    case '*':
    case '^':
    case '>':
    case '<':
    case '=':
    case '(':
    case ')':
      return true;
    default:
      return false;
  }
}

// Letters by code order: "A" to "z" without "^", so "[", "\", "]", "_" and "`" are letters too.
constexpr bool is_letter(unsigned char c) { return c >= 'A' && c <= 'z' && c != '^'; }

bool is_arithmetic(TokenClass c) {
  return c == TokenClass::sign || c == TokenClass::product || c == TokenClass::power;
}

bool is_relation(TokenClass c) {
  return c == TokenClass::greater || c == TokenClass::less || c == TokenClass::equal;
}

bool none_or_relation(TokenClass c) { return c == TokenClass::none || is_relation(c); }

// One token of a piece: its class by its first character, and its characters.
struct Token {
  TokenClass kind;
  const char* begin;
  std::size_t size;
};

TokenClass classify(char first) {
  const unsigned char c = static_cast<unsigned char>(first);
  if (is_digit(c)) return TokenClass::number;
  switch (c) {
    case '+':
    case '-':
      return TokenClass::sign;
    case '*':
    case '/':
      return TokenClass::product;
    case '^':
      return TokenClass::power;
    case '>':
      return TokenClass::greater;
    case '<':
      return TokenClass::less;
    case '=':
      return TokenClass::equal;
    case '(':
      return TokenClass::open_bracket;
    case ')':
      return TokenClass::close_bracket;
    default:
      return TokenClass::name;
  }
}

// The character classes, looked up by code.
enum class CharClass : unsigned char { separator, digit, letter, operator_char };

struct CharClasses {
  CharClass of[256];
  constexpr CharClasses() : of() {
    for (int c = 0; c < 256; ++c) {
      const auto u = static_cast<unsigned char>(c);
      of[c] = is_digit(u)           ? CharClass::digit
              : is_letter(u)        ? CharClass::letter
              : is_operator_char(u) ? CharClass::operator_char
                                    : CharClass::separator;
    }
  }
};
constexpr CharClasses kCharClasses;

// Breaks the characters [begin, end) into names, numbers and one-character operator tokens,
// dropping separators, and hands each token in order to `take`: a name is a letter followed by
// letters and digits, a number a run of digits that does not continue a name.
template <typename Take>
void for_each_token(const char* begin, const char* end, Take&& take) {
  const char* p = begin;
  auto class_of = [](const char* at) { return kCharClasses.of[static_cast<unsigned char>(*at)]; };
  while (p != end) {
    const char* const start = p;
    switch (class_of(p)) {
      case CharClass::separator:
        ++p;
        continue;
      case CharClass::operator_char:
        ++p;
        break;
      case CharClass::digit:
        while (++p != end && class_of(p) == CharClass::digit) {
        }
        break;
      case CharClass::letter:
        while (++p != end &&
               (class_of(p) == CharClass::letter || class_of(p) == CharClass::digit)) {
        }
        break;
    }
    take(Token{classify(*start), start, static_cast<std::size_t>(p - start)});
  }
}

bool equals_word(const Token& token, const char* word) {
  std::size_t i = 0;
  for (; word[i] != '\0'; ++i) {
    if (i >= token.size) return false;
    char c = token.begin[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return i == token.size;
}

// Follows the tokens of a piece to tell whether it is the list of free variables: "unrst"
// followed only by names, with "end" at most as the last.
struct UnrestrictedList {
  std::size_t count = 0;
  bool holds = false;
  bool after_end = false;  // the token before was "end"

  void take(const Token& token) {
    if (count++ == 0) {
      holds = equals_word(token, "unrst");
      return;
    }
    if (!holds) return;
    if (after_end || token.kind != TokenClass::name) holds = false;
    after_end = equals_word(token, "end");
  }
};

// The state of the walk over the tokens of one piece.
struct Walk {
  TokenClass previous = TokenClass::none;
  int open = 0;   // count of "("
  int close = 0;  // count of ")"
  int points = 0;
  // Position of the first relation token; 0 stands for none, so a relation at position 0
  // leaves it unset.
  std::size_t first_relation = 0;
  bool number_after_relation = false;
};

int objective_points(TokenClass token, Walk& walk) {
  const TokenClass prev = walk.previous;
  switch (token) {
    case TokenClass::number:
    case TokenClass::name:
    case TokenClass::none:
      return 0;
    case TokenClass::sign:
      return is_arithmetic(prev) ? 1 : 0;
    case TokenClass::product:
    case TokenClass::power:
      return 1 + (is_arithmetic(prev) ? 1 : 0) + (none_or_relation(prev) ? 1 : 0);
    case TokenClass::greater:
    case TokenClass::less:
    case TokenClass::equal:
      return 1;
    case TokenClass::open_bracket:
      ++walk.open;
      return 1;
    case TokenClass::close_bracket:
      ++walk.close;
      return 1 + (is_arithmetic(prev) ? 1 : 0) + (none_or_relation(prev) ? 1 : 0);
  }
  return 0;
}

// The relation rule: the first relation notes its position and costs 1 when the brackets on the
// left-hand side are unbalanced; a later one costs 1 unless it directly follows the first.
int relation_points(std::size_t position, Walk& walk) {
  if (walk.first_relation == 0) {
    walk.first_relation = position;
    return walk.open != walk.close ? 1 : 0;
  }
  return position > walk.first_relation + 1 ? 1 : 0;
}

int constraint_points(TokenClass token, char first, std::size_t position, Walk& walk) {
  const TokenClass prev = walk.previous;
  const bool after_relation = walk.first_relation != 0;
  switch (token) {
    case TokenClass::number:
      if (after_relation) walk.number_after_relation = true;
      return 0;
    case TokenClass::name:
      return after_relation ? 1 : 0;
    case TokenClass::sign: {
      int points = is_arithmetic(prev) ? 1 : 0;
      if (first == '+' && after_relation) ++points;
      if (first == '-' && after_relation && walk.number_after_relation) ++points;
      return points;
    }
    case TokenClass::product:
    case TokenClass::power:
      return 1 + (is_arithmetic(prev) ? 1 : 0) + (none_or_relation(prev) ? 1 : 0) +
             (after_relation ? 1 : 0);
    case TokenClass::greater:
    case TokenClass::less: {
      int points = (prev == TokenClass::greater || prev == TokenClass::less) ? 1 : 0;
      if (prev == TokenClass::none) ++points;
      if (is_arithmetic(prev)) ++points;
      return points + relation_points(position, walk);
    }
    case TokenClass::equal: {
      int points = prev == TokenClass::equal ? 1 : 0;
      if (prev == TokenClass::none) ++points;
      if (is_arithmetic(prev)) ++points;
      return points + relation_points(position, walk);
    }
    case TokenClass::open_bracket:
      ++walk.open;
      return 0;
    case TokenClass::close_bracket:
      ++walk.close;
      return (is_arithmetic(prev) ? 1 : 0) + (none_or_relation(prev) ? 1 : 0);
    case TokenClass::none:
      return 0;
  }
  return 0;
}

}  // namespace

std::string blank_line_ends(const std::string& text) {
  std::string blanked = text;
  for (char& c : blanked) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return blanked;
}

namespace {

// check_piece over the characters [begin, end), in one pass and without copies.
int check_span(const char* begin, const char* end, CheckMode mode) {
  const char* p = begin;
  while (p != end && *p == ' ') ++p;
  if (p == end) return 0;

  Walk walk;
  UnrestrictedList list;
  std::size_t position = 0;
  for_each_token(begin, end, [&](const Token& token) {
    if (mode == CheckMode::constraint) list.take(token);
    walk.points += mode == CheckMode::objective
                       ? objective_points(token.kind, walk)
                       : constraint_points(token.kind, *token.begin, position, walk);
    walk.previous = token.kind;
    ++position;
  });
  // A list of free variables is no constraint and has no relation to miss.
  if (mode == CheckMode::constraint && list.holds) return 0;
  if (mode == CheckMode::constraint && walk.first_relation == 0) ++walk.points;
  if (walk.open != walk.close) ++walk.points;
  return walk.points;
}

}  // namespace

int count_box_errors(const std::string& text, CheckMode mode) {
  // The pieces between the semicolons, each checked where it stands.
  int errors = 0;
  const char* const data = text.data();
  std::size_t start = 0;
  for (;;) {
    const std::size_t semicolon = text.find(';', start);
    const std::size_t stop = semicolon == std::string::npos ? text.size() : semicolon;
    errors += check_span(data + start, data + stop, mode);
    if (semicolon == std::string::npos) return errors;
    start = semicolon + 1;
  }
}

int check_piece(const std::string& piece, CheckMode mode) {
  return check_span(piece.data(), piece.data() + piece.size(), mode);
}

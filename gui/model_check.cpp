// The model text check: a count of syntax errors in the objective box and the constraints box.

#include "model_check.h"

#include <cstddef>
#include <vector>

#include "model_text.h"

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

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

bool is_operator_char(unsigned char c) {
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
bool is_letter(unsigned char c) { return c >= 'A' && c <= 'z' && c != '^'; }

TokenClass classify(const std::string& token) {
  const unsigned char c = static_cast<unsigned char>(token[0]);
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

bool is_arithmetic(TokenClass c) {
  return c == TokenClass::sign || c == TokenClass::product || c == TokenClass::power;
}

bool is_relation(TokenClass c) {
  return c == TokenClass::greater || c == TokenClass::less || c == TokenClass::equal;
}

bool none_or_relation(TokenClass c) { return c == TokenClass::none || is_relation(c); }

// Breaks a piece into names, numbers and one-character operator tokens; separators are dropped.
std::vector<std::string> tokenize(const std::string& piece) {
  enum class State { none, number, name, op };
  std::vector<std::string> tokens;
  std::string pending;
  State state = State::none;
  auto close_pending = [&] {
    if (!pending.empty()) tokens.push_back(pending);
    pending.clear();
  };
  for (char ch : piece) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (is_digit(c)) {
      if (state != State::name && state != State::number) {
        close_pending();
        state = State::number;
      }
      pending += ch;
    } else if (is_letter(c)) {
      if (state != State::name) {
        close_pending();
        state = State::name;
      }
      pending += ch;
    } else if (is_operator_char(c)) {
      close_pending();
      tokens.emplace_back(1, ch);
      state = State::op;
    } else {
      close_pending();
      state = State::none;
    }
  }
  close_pending();
  return tokens;
}

bool equals_word(const std::string& token, const char* word) {
  std::size_t i = 0;
  for (; word[i] != '\0'; ++i) {
    if (i >= token.size()) return false;
    char c = token[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return i == token.size();
}

// The list of free variables: "unrst" followed only by names, with "end" at most as the last.
bool is_unrestricted_list(const std::vector<std::string>& tokens) {
  if (tokens.empty() || !equals_word(tokens[0], "unrst")) return false;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (classify(tokens[i]) != TokenClass::name) return false;
    if (equals_word(tokens[i], "end") && i + 1 != tokens.size()) return false;
  }
  return true;
}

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

int constraint_points(TokenClass token, const std::string& text, std::size_t position, Walk& walk) {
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
      if (text[0] == '+' && after_relation) ++points;
      if (text[0] == '-' && after_relation && walk.number_after_relation) ++points;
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

int count_box_errors(const std::string& text, CheckMode mode) {
  int errors = 0;
  for (const std::string& piece : split_fields(text, ";")) errors += check_piece(piece, mode);
  return errors;
}

int check_piece(const std::string& piece, CheckMode mode) {
  if (piece.find_first_not_of(' ') == std::string::npos) return 0;
  const std::vector<std::string> tokens = tokenize(piece);
  // A list of free variables is no constraint and has no relation to miss.
  if (mode == CheckMode::constraint && is_unrestricted_list(tokens)) return 0;

  Walk walk;
  for (std::size_t position = 0; position < tokens.size(); ++position) {
    const TokenClass token = classify(tokens[position]);
    walk.points += mode == CheckMode::objective
                       ? objective_points(token, walk)
                       : constraint_points(token, tokens[position], position, walk);
    walk.previous = token;
  }
  if (mode == CheckMode::constraint && walk.first_relation == 0) ++walk.points;
  if (walk.open != walk.close) ++walk.points;
  return walk.points;
}

// The model text check: a count of syntax errors in the objective box and the constraints box.

#include "model_check.h"

#include <cstddef>
#include <type_traits>

namespace {

// What a token is, by its first character; `kNone` is the state before the first token.
enum class TokenClass {
  kNone,
  kNumber,
  kSign,
  kProduct,
  kPower,
  kGreater,
  kLess,
  kEqual,
  kOpenBracket,
  kCloseBracket,
  kName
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
  return c == TokenClass::kSign || c == TokenClass::kProduct || c == TokenClass::kPower;
}

bool is_relation(TokenClass c) {
  return c == TokenClass::kGreater || c == TokenClass::kLess || c == TokenClass::kEqual;
}

bool none_or_relation(TokenClass c) { return c == TokenClass::kNone || is_relation(c); }

// One token of a piece: its class by its first character, and its characters.
struct Token {
  TokenClass kind;
  const char* begin;
  std::size_t size;
};

TokenClass classify(char first) {
  const unsigned char c = static_cast<unsigned char>(first);
  if (is_digit(c)) return TokenClass::kNumber;
  switch (c) {
    case '+':
    case '-':
      return TokenClass::kSign;
    case '*':
    case '/':
      return TokenClass::kProduct;
    case '^':
      return TokenClass::kPower;
    case '>':
      return TokenClass::kGreater;
    case '<':
      return TokenClass::kLess;
    case '=':
      return TokenClass::kEqual;
    case '(':
      return TokenClass::kOpenBracket;
    case ')':
      return TokenClass::kCloseBracket;
    default:
      return TokenClass::kName;
  }
}

// The character classes, looked up by code.
enum class CharClass : unsigned char { kSeparator, kDigit, kLetter, kOperatorChar };

struct CharClasses {
  CharClass of[256];
  constexpr CharClasses() : of() {
    for (int c = 0; c < 256; ++c) {
      const auto u = static_cast<unsigned char>(c);
      of[c] = is_digit(u)           ? CharClass::kDigit
              : is_letter(u)        ? CharClass::kLetter
              : is_operator_char(u) ? CharClass::kOperatorChar
                                    : CharClass::kSeparator;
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
      case CharClass::kSeparator:
        ++p;
        continue;
      case CharClass::kOperatorChar:
        ++p;
        break;
      case CharClass::kDigit:
        while (++p != end && class_of(p) == CharClass::kDigit) {
        }
        break;
      case CharClass::kLetter:
        while (++p != end &&
               (class_of(p) == CharClass::kLetter || class_of(p) == CharClass::kDigit)) {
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

bool begins_with_word(const Token& token, const char* word) {
  for (std::size_t i = 0; word[i] != '\0'; ++i) {
    if (i >= token.size) return false;
    char c = token.begin[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Follows the tokens of a piece to tell whether it is the list of free variables, the list of
// integer variables, or both in a row: "unrst" or "int" followed only by names, each list
// closed by "end", the last one's "end" optional (the run adds it). After the first "end" only
// "int" may follow, or "unrst" once after integer lists; a name in an integer list does not
// begin with "end" or "unrst" (the solvers would read such a line as a constraint).
struct VariableLists {
  enum class State { kStart, kFree, kInteger, kClosed, kNot };
  State state = State::kStart;
  bool free_seen = false;

  bool holds() const { return state != State::kStart && state != State::kNot; }

  void take(const Token& token) {
    switch (state) {
      case State::kNot:
        return;
      case State::kStart:
      case State::kClosed:
        if (equals_word(token, "int")) {
          state = State::kInteger;
        } else if (equals_word(token, "unrst") && !free_seen) {
          state = State::kFree;
          free_seen = true;
        } else {
          state = State::kNot;
        }
        return;
      case State::kFree:
        if (token.kind != TokenClass::kName)
          state = State::kNot;
        else if (equals_word(token, "end"))
          state = State::kClosed;
        return;
      case State::kInteger:
        if (token.kind != TokenClass::kName || begins_with_word(token, "unrst")) {
          state = State::kNot;
        } else if (equals_word(token, "end")) {
          state = State::kClosed;
        } else if (begins_with_word(token, "end")) {
          state = State::kNot;
        }
        return;
    }
  }
};

// Why a token or a piece costs points, as the marks in the boxes tell it.
namespace why {
constexpr char kSignAfterOperator[] = "a sign directly after another operator";
constexpr char kProduct[] =
    "\"*\", \"/\" and \"^\" are not allowed: write the coefficient directly before the variable "
    "(3x1)";
constexpr char kOperatorAfterOperator[] = "an operator directly after another operator";
constexpr char kOperatorAtStart[] = "an operator at the start or directly after a relation";
constexpr char kRelationInObjective[] = "an objective row has no relation";
constexpr char kBracketInObjective[] = "brackets are not allowed in an objective row";
constexpr char kNameOnRight[] = "a variable on the right-hand side";
constexpr char kSignOnRight[] = "a sign on the right-hand side (only \"-\" before the number)";
constexpr char kProductOnRight[] = "an operator on the right-hand side";
constexpr char kTwoRelations[] = "two relations that do not form one (\"<=\", \">=\")";
constexpr char kRelationAtStart[] = "a relation at the start of a constraint";
constexpr char kRelationAfterOperator[] = "a relation directly after an operator";
constexpr char kBracketsBeforeRelation[] = "unbalanced brackets before the relation";
constexpr char kSecondRelation[] = "a second relation";
constexpr char kCloseAfterOperator[] = "\")\" directly after an operator";
constexpr char kCloseAtStart[] = "\")\" at the start or directly after a relation";
constexpr char kNoRelation[] = "a constraint needs a relation (\"<\", \">\" or \"=\")";
constexpr char kUnbalanced[] = "unbalanced brackets";
}  // namespace why

// The points of one token, and with kReasons also why: the walk counts with NoReasons, the
// marks with Reasons, by the same rules.
struct NoReasons {
  int points = 0;
  void add(bool when, const char*) { points += when ? 1 : 0; }
};

struct Reasons {
  int points = 0;
  std::string text;
  void add(bool when, const char* reason) {
    if (!when) return;
    ++points;
    if (text.find(reason) != std::string::npos) return;
    if (!text.empty()) text += "; ";
    text += reason;
  }
};

// The state of the walk over the tokens of one piece.
struct Walk {
  TokenClass previous = TokenClass::kNone;
  int open = 0;   // count of "("
  int close = 0;  // count of ")"
  int points = 0;
  // Position of the first relation token; 0 stands for none, so a relation at position 0
  // leaves it unset.
  std::size_t first_relation = 0;
  bool number_after_relation = false;
};

template <typename Score>
void objective_points(TokenClass token, Walk& walk, Score& score) {
  const TokenClass prev = walk.previous;
  switch (token) {
    case TokenClass::kNumber:
    case TokenClass::kName:
    case TokenClass::kNone:
      return;
    case TokenClass::kSign:
      score.add(is_arithmetic(prev), why::kSignAfterOperator);
      return;
    case TokenClass::kProduct:
    case TokenClass::kPower:
      score.add(true, why::kProduct);
      score.add(is_arithmetic(prev), why::kOperatorAfterOperator);
      score.add(none_or_relation(prev), why::kOperatorAtStart);
      return;
    case TokenClass::kGreater:
    case TokenClass::kLess:
    case TokenClass::kEqual:
      score.add(true, why::kRelationInObjective);
      return;
    case TokenClass::kOpenBracket:
      ++walk.open;
      score.add(true, why::kBracketInObjective);
      return;
    case TokenClass::kCloseBracket:
      ++walk.close;
      score.add(true, why::kBracketInObjective);
      score.add(is_arithmetic(prev), why::kCloseAfterOperator);
      score.add(none_or_relation(prev), why::kCloseAtStart);
      return;
  }
}

// The relation rule: the first relation notes its position and costs 1 when the brackets on the
// left-hand side are unbalanced; a later one costs 1 unless it directly follows the first.
template <typename Score>
void relation_points(std::size_t position, Walk& walk, Score& score) {
  if (walk.first_relation == 0) {
    walk.first_relation = position;
    score.add(walk.open != walk.close, why::kBracketsBeforeRelation);
    return;
  }
  score.add(position > walk.first_relation + 1, why::kSecondRelation);
}

template <typename Score>
void constraint_points(TokenClass token, char first, std::size_t position, Walk& walk,
                       Score& score) {
  const TokenClass prev = walk.previous;
  const bool after_relation = walk.first_relation != 0;
  switch (token) {
    case TokenClass::kNumber:
      if (after_relation) walk.number_after_relation = true;
      return;
    case TokenClass::kName:
      score.add(after_relation, why::kNameOnRight);
      return;
    case TokenClass::kSign:
      score.add(is_arithmetic(prev), why::kSignAfterOperator);
      score.add(first == '+' && after_relation, why::kSignOnRight);
      score.add(first == '-' && after_relation && walk.number_after_relation, why::kSignOnRight);
      return;
    case TokenClass::kProduct:
    case TokenClass::kPower:
      score.add(true, why::kProduct);
      score.add(is_arithmetic(prev), why::kOperatorAfterOperator);
      score.add(none_or_relation(prev), why::kOperatorAtStart);
      score.add(after_relation, why::kProductOnRight);
      return;
    case TokenClass::kGreater:
    case TokenClass::kLess:
      score.add(prev == TokenClass::kGreater || prev == TokenClass::kLess, why::kTwoRelations);
      score.add(prev == TokenClass::kNone, why::kRelationAtStart);
      score.add(is_arithmetic(prev), why::kRelationAfterOperator);
      relation_points(position, walk, score);
      return;
    case TokenClass::kEqual:
      score.add(prev == TokenClass::kEqual, why::kTwoRelations);
      score.add(prev == TokenClass::kNone, why::kRelationAtStart);
      score.add(is_arithmetic(prev), why::kRelationAfterOperator);
      relation_points(position, walk, score);
      return;
    case TokenClass::kOpenBracket:
      ++walk.open;
      return;
    case TokenClass::kCloseBracket:
      ++walk.close;
      score.add(is_arithmetic(prev), why::kCloseAfterOperator);
      score.add(none_or_relation(prev), why::kCloseAtStart);
      return;
    case TokenClass::kNone:
      return;
  }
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

// check_piece over the characters [begin, end), in one pass and without copies. With `marks`,
// also notes every token that costs points and every point of the whole piece, their places
// counted from `base`.
template <typename Score>
int check_span(const char* base, const char* begin, const char* end, CheckMode mode,
               std::vector<CheckMark>* marks) {
  const char* p = begin;
  while (p != end && *p == ' ') ++p;
  if (p == end) return 0;

  Walk walk;
  VariableLists list;
  std::size_t position = 0;
  const std::size_t first_mark = marks != nullptr ? marks->size() : 0;
  for_each_token(begin, end, [&](const Token& token) {
    if (mode == CheckMode::kConstraint) list.take(token);
    Score score;
    if (mode == CheckMode::kObjective) {
      objective_points(token.kind, walk, score);
    } else {
      constraint_points(token.kind, *token.begin, position, walk, score);
    }
    walk.points += score.points;
    if constexpr (std::is_same_v<Score, Reasons>) {
      if (score.points > 0) {
        const auto at = static_cast<std::size_t>(token.begin - base);
        marks->push_back(CheckMark{at, at + token.size, score.points, score.text});
      }
    }
    walk.previous = token.kind;
    ++position;
  });
  // A list of free or integer variables is no constraint and has no relation to miss.
  if (mode == CheckMode::kConstraint && list.holds()) {
    if (marks != nullptr) marks->resize(first_mark);
    return 0;
  }
  Score whole;
  whole.add(mode == CheckMode::kConstraint && walk.first_relation == 0, why::kNoRelation);
  whole.add(walk.open != walk.close, why::kUnbalanced);
  walk.points += whole.points;
  if constexpr (std::is_same_v<Score, Reasons>) {
    if (whole.points > 0) {
      // The piece from its first to its last character that is not a blank.
      const char* last = end;
      while (last != p && (last[-1] == ' ' || last[-1] == '\t')) --last;
      if (last == p) last = end;
      marks->push_back(CheckMark{static_cast<std::size_t>(p - base),
                                 static_cast<std::size_t>(last - base), whole.points, whole.text});
    }
  }
  return walk.points;
}

// Runs check_span over the pieces between the semicolons of the text, each where it stands.
template <typename Score>
int check_pieces(const std::string& text, CheckMode mode, std::vector<CheckMark>* marks) {
  int errors = 0;
  const char* const data = text.data();
  std::size_t start = 0;
  for (;;) {
    const std::size_t semicolon = text.find(';', start);
    const std::size_t stop = semicolon == std::string::npos ? text.size() : semicolon;
    errors += check_span<Score>(data, data + start, data + stop, mode, marks);
    if (semicolon == std::string::npos) return errors;
    start = semicolon + 1;
  }
}

}  // namespace

int count_box_errors(const std::string& text, CheckMode mode) {
  return check_pieces<NoReasons>(text, mode, nullptr);
}

std::vector<CheckMark> check_marks(const std::string& text, CheckMode mode) {
  std::vector<CheckMark> marks;
  check_pieces<Reasons>(text, mode, &marks);
  return marks;
}

int check_piece(const std::string& piece, CheckMode mode) {
  return check_span<NoReasons>(piece.data(), piece.data(), piece.data() + piece.size(), mode,
                               nullptr);
}

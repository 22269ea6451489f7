#pragma once
// The model text check: a count of syntax errors in the objective box and the constraints box.

#include <cstddef>
#include <string>
#include <vector>

// Objective mode checks objective rows such as "max 3x1 + 2x2"; constraint mode checks
// constraints such as "x1 + 2x2 >= 4".
enum class CheckMode { kObjective, kConstraint };

// The text with every carriage return and every line feed replaced by one space.
std::string blank_line_ends(const std::string& text);

// The error points of a whole box: the sum of check_piece over the pieces between ";".
int count_box_errors(const std::string& text, CheckMode mode);

// A piece of a box that carries error points: a token, or a whole piece for the points of the
// piece (a missing relation, unbalanced brackets); places count characters of the text.
struct CheckMark {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last character
  int points = 0;
  std::string reason;  // why, in a few words; several reasons are joined by "; "
};

// Every mark of a whole box; their points add up to count_box_errors of the same text.
std::vector<CheckMark> check_marks(const std::string& text, CheckMode mode);

// The error points of one piece: tokens that stand where they must not, a missing relation
// (constraint mode) and unbalanced brackets. An empty piece or one of spaces only gives 0.
int check_piece(const std::string& piece, CheckMode mode);

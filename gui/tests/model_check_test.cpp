// The model text check as a table of texts and their error counts.

#include "model_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CheckCase {
  const char* text;
  int errors;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::string(c.text)) << " gives " << c.errors;
}

// A whole box, as the editor checks it: line ends blanked, then split at ";".
int box_errors(const std::string& text, CheckMode mode) {
  return count_box_errors(blank_line_ends(text), mode);
}

// The points of the marks of a whole box, each mark within the text and not empty.
int marked_points(const std::string& text, CheckMode mode) {
  int points = 0;
  for (const CheckMark& mark : check_marks(blank_line_ends(text), mode)) {
    EXPECT_LT(mark.begin, mark.end);
    EXPECT_LE(mark.end, text.size());
    EXPECT_FALSE(mark.reason.empty());
    points += mark.points;
  }
  return points;
}

class ObjectiveCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ObjectiveCheck, CountsErrors) {
  EXPECT_EQ(box_errors(GetParam().text, CheckMode::kObjective), GetParam().errors);
}

TEST_P(ObjectiveCheck, MarksCarryEveryPoint) {
  EXPECT_EQ(marked_points(GetParam().text, CheckMode::kObjective), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ObjectiveCheck,
    testing::Values(CheckCase{"max 3x1 + 2x2", 0}, CheckCase{"max z = 3x1 + 2x2", 1},
                    CheckCase{"max 3*x1", 1}, CheckCase{"max (x1)", 2},
                    // blank and empty pieces, a tab-only piece
                    CheckCase{"", 0}, CheckCase{"   ", 0}, CheckCase{"\t", 0}, CheckCase{"\t\t", 0},
                    CheckCase{"max 3x1 + 2x2;", 0}, CheckCase{"max 3x1 + 2x2;\r\n   ", 0},
                    // signs
                    CheckCase{"max -3x1 - 2x2", 0}, CheckCase{"max 3x1 ++ 2x2", 1},
                    CheckCase{"max 3x1 + -2x2", 1},
                    // products and powers: 1, more after an arithmetic token, more at the start
                    CheckCase{"max x1^2", 1}, CheckCase{"max 3x1 +* x2", 2}, CheckCase{"*x1", 2},
                    CheckCase{"max 3x1 / 2", 1},
                    // relations are never allowed in an objective
                    CheckCase{"max x1 >= 3", 2}, CheckCase{"max x1 < 3", 1},
                    // brackets
                    CheckCase{"max ((x1)", 4}, CheckCase{"max x1)", 2}, CheckCase{") x1", 3},
                    CheckCase{"max (+)", 3},
                    // separators: ".", ",", tabs, characters outside ASCII
                    CheckCase{"max 2.5x1", 0}, CheckCase{"max\t3x1,\t2x2", 0},
                    CheckCase{"max \xef\xbc\x93x1", 0},
                    // "[", "\", "]", "_" and "`" are letters
                    CheckCase{"max x[1] + _y + a\\b + c`", 0},
                    // several rows, rows over several lines
                    CheckCase{"max 3x1 + 2x2; min x1", 0}, CheckCase{"max 3*x1; min (x2)", 3},
                    CheckCase{"max 3x1\r\n+ 2x2", 0}, CheckCase{"max 3x1\n+ 2x2\r", 0}));

class ConstraintCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ConstraintCheck, CountsErrors) {
  EXPECT_EQ(box_errors(GetParam().text, CheckMode::kConstraint), GetParam().errors);
}

TEST_P(ConstraintCheck, MarksCarryEveryPoint) {
  EXPECT_EQ(marked_points(GetParam().text, CheckMode::kConstraint), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConstraintCheck,
    testing::Values(
        CheckCase{"x1 + x2 <= 4", 0}, CheckCase{"x1 + x2 4", 1}, CheckCase{"x1 <= x2", 1},
        CheckCase{"x1 >= -2", 0}, CheckCase{"x1 <= 2 - 1", 1}, CheckCase{"x1 <> 3", 1},
        CheckCase{"<= 5", 1}, CheckCase{"< 5", 2}, CheckCase{"<", 2},
        CheckCase{"x1 + x2 <= 4; x1 - x2 >= 1;\r\n   ", 0}, CheckCase{"-x1 <= x2", 1},
        // the relation pairs
        CheckCase{"x1 < 4", 0}, CheckCase{"x1 = 4", 0}, CheckCase{"x1 > 4", 0},
        CheckCase{"x1 >= 4", 0}, CheckCase{"x1 =< 4", 0}, CheckCase{"x1 => 4", 0},
        CheckCase{"x1 >< 4", 1}, CheckCase{"x1 << 4", 1}, CheckCase{"x1 >> 4", 1},
        CheckCase{"x1 == 4", 1}, CheckCase{"x1 < 4 < 5", 1},
        // signs after the relation
        CheckCase{"x1 <= +4", 1}, CheckCase{"x1 <= - 4", 0}, CheckCase{"x1 <= 4 -", 1},
        CheckCase{"x1 >= --4", 1}, CheckCase{"x1 - x2 >= -3", 0},
        CheckCase{"2x1 + 3x2 >= 6 - x3", 2},
        // products and powers cost one more on the right-hand side
        CheckCase{"3*x1 <= 4", 1}, CheckCase{"x1^2 <= 4", 1}, CheckCase{"x1 <= 2*3", 2},
        CheckCase{"*x1 <= 4", 2},
        // brackets
        CheckCase{"(x1 + x2) <= 4", 0}, CheckCase{"(x1 + x2 <= 4", 2},
        CheckCase{"x1 + x2) <= 4", 2}, CheckCase{"(x1 +) <= 4", 1}, CheckCase{"x1 <= (4)", 0},
        CheckCase{") x1 <= 4", 3}, CheckCase{"(x1) <= (4", 1},
        // blank and empty pieces; a tab-only piece is not blank
        CheckCase{"", 0}, CheckCase{"  ", 0}, CheckCase{"\t", 1}, CheckCase{"x1 <= 4;;", 0},
        CheckCase{"x1 <= 4;\t;", 1},
        // separators and letters
        CheckCase{"x1\t<=\t4", 0}, CheckCase{"x[1] + _y <= 4", 0},
        CheckCase{"x1 \xe2\x89\xa4 4", 1},
        // line breaks are blanks: one constraint over two lines; two without ";" are one piece
        CheckCase{"x1 + x2\r\n<= 4", 0}, CheckCase{"x1 + x2\n<= 4\r", 0},
        CheckCase{"x1 <= 4\r\nx2 <= 3", 3},
        // the closing word "end" is no constraint
        CheckCase{"x1 + x2 <= 4;\r\nend", 1}, CheckCase{"end", 1},
        // the list of free variables: "unrst" and names only, "end" at most at the close
        CheckCase{"unrst x1", 0}, CheckCase{"UNRST x1 x2", 0}, CheckCase{"Unrst x1, x2 end", 0},
        CheckCase{"unrst x1 END", 0}, CheckCase{"unrst", 0}, CheckCase{"unrst end", 0},
        CheckCase{"x1 + x2 <= 4;\r\nunrst x1 x2", 0}, CheckCase{"x1 - x2 >= 1;\nunrst x2;", 0},
        CheckCase{"unrst x1 end x2", 1}, CheckCase{"unrst x1 3", 1}, CheckCase{"unrst x1 + x2", 1},
        CheckCase{"unrstx1", 1}, CheckCase{"x1 unrst", 1}, CheckCase{"x1 <= 4 unrst x2", 2},
        CheckCase{"unrst (x1)", 1},
        // the list of integer variables, before or after the free ones, "end" closing each
        // list but the last
        CheckCase{"int x1", 0}, CheckCase{"INT x1 x2 end", 0}, CheckCase{"Int x1, x2", 0},
        CheckCase{"int", 0}, CheckCase{"x1 + x2 <= 4;\r\nint x1 x2", 0},
        CheckCase{"int x1 end\r\nunrst x2", 0}, CheckCase{"unrst x2 end\r\nint x1 x2", 0},
        CheckCase{"int x1 end int x2 end unrst x3 end", 0}, CheckCase{"unrst x1 end unrst x2", 1},
        CheckCase{"int x1 unrst x2", 1}, CheckCase{"int x1 endx", 1}, CheckCase{"int x1 end x2", 1},
        CheckCase{"int x1 3", 1}, CheckCase{"int1 x1", 1}, CheckCase{"integer x1", 1},
        CheckCase{"x1 int", 1},
        // a constraint that names variables int1, integer or int is checked as a constraint
        CheckCase{"int1 + x1 <= 4", 0}, CheckCase{"integer + x1 <= 4", 0},
        CheckCase{"int + x1 <= 4", 0}, CheckCase{"int x1 <= 4", 0}, CheckCase{"int x1 <= x2", 1}));

struct MarkCase {
  const char* text;
  CheckMode mode;
  const char* marked;  // the marked characters, in order, joined by "|"
  const char* reason;  // a part of the first mark's reason
};

void PrintTo(const MarkCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::string(c.text));
}

class MarkPlaces : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkPlaces, MarkTheTokensOrThePiece) {
  const std::string text = GetParam().text;
  const std::vector<CheckMark> marks = check_marks(blank_line_ends(text), GetParam().mode);
  std::string marked;
  for (const CheckMark& mark : marks) {
    if (!marked.empty()) marked += "|";
    marked += text.substr(mark.begin, mark.end - mark.begin);
  }
  EXPECT_EQ(marked, GetParam().marked);
  ASSERT_FALSE(marks.empty());
  EXPECT_NE(marks.front().reason.find(GetParam().reason), std::string::npos)
      << marks.front().reason;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkPlaces,
    testing::Values(MarkCase{"max 3*x1", CheckMode::kObjective, "*", "coefficient directly before"},
                    MarkCase{"max (x1)", CheckMode::kObjective, "(|)", "brackets"},
                    MarkCase{"max 3x1;\r\nmax z = x2", CheckMode::kObjective, "=", "no relation"},
                    MarkCase{"x1 <= x2", CheckMode::kConstraint, "x2", "right-hand side"},
                    MarkCase{"x1 + x2 <= 4;\r\nx1 + x2 4;", CheckMode::kConstraint, "x1 + x2 4",
                             "needs a relation"},
                    MarkCase{"< 5", CheckMode::kConstraint, "<|< 5", "at the start"},
                    MarkCase{"x1 <> 3", CheckMode::kConstraint, ">", "two relations"},
                    MarkCase{"(x1 + x2 <= 4", CheckMode::kConstraint, "<|(x1 + x2 <= 4",
                             "unbalanced"}));

TEST(BlankLineEnds, KeepsTheLength) {
  EXPECT_EQ(blank_line_ends("a\r\nb\rc\nd"), "a  b c d");
  EXPECT_EQ(blank_line_ends(""), "");
}

TEST(CheckPiece, IsTheCountOfOnePiece) {
  // A piece holds no ";" of its own; it is checked as it stands.
  EXPECT_EQ(check_piece("x1 + x2 <= 4", CheckMode::kConstraint), 0);
  EXPECT_EQ(check_piece("max (x1)", CheckMode::kObjective), 2);
  EXPECT_EQ(check_piece("   ", CheckMode::kConstraint), 0);
}

}  // namespace

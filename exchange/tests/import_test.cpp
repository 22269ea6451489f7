// How CPLEX LP and MPS models become model files: bounds, ranges, names, markers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "exchange_test_support.h"

namespace {

// An LP model around one bound line: min x + y, c1: x + y >= 1.
std::string lp_with_bounds(const std::string& bounds) {
  // The line feed after the bounds is added here, so a case gives its lines without a final one;
  // several lines can be joined with "\n". The section has to stand between the constraints and
  // End.
  return "Minimize\n obj: x + y\nSubject To\n c1: x + y >= 1\nBounds\n" + bounds + "\nEnd\n";
}

// Used by the LP and the MPS bound tests alike. The rows carry their own ";\n", while `last` has
// no line end because the tests add it; an empty `rows` means that the bound is expressed without
// a row.
struct BoundCase {
  const char* bounds;
  const char* rows;  // the rows after c1
  const char* last;  // the line that closes the model
};

// Shows the bound lines themselves as the parameter, so a failing case can be recognised by its
// input.
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.bounds; }

class LpBounds : public ::testing::TestWithParam<BoundCase> {};

// The whole model part is compared, so an extra row or a stray unrst entry fails as well as a
// missing one. The title is "Imported" because this LP text gives none and no title is passed.
TEST_P(LpBounds, BecomeRowsAndFreeVariables) {
  const BoundCase& c = GetParam();
  ConversionResult result = import_ok(lp_with_bounds(c.bounds), ModelFormat::kCplexLp);
  EXPECT_EQ(model_part(result),
            std::string("Imported\nmin x + y;\ns.t.\nx + y > 1;\n") + c.rows + c.last + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, LpBounds,
    ::testing::Values(
        BoundCase{" x >= 0", "", "end"},  // the default bound adds nothing
        BoundCase{" x >= 2.5", "x > 2.5;\n", "end"}, BoundCase{" 2 <= x", "x > 2;\n", "end"},
        BoundCase{" x >= -3", "x > -3;\n", "unrst x end"}, BoundCase{" x <= 5", "x < 5;\n", "end"},
        BoundCase{" 5 >= x", "x < 5;\n", "end"},
        BoundCase{" x <= -1", "x < -1;\n", "end"},  // lower bound 0 stays
        BoundCase{" -inf <= x <= 5", "x < 5;\n", "unrst x end"},
        BoundCase{" x >= -infinity", "", "unrst x end"},
        BoundCase{" 1 <= x <= 4", "x > 1;\nx < 4;\n", "end"},
        BoundCase{" 4 >= x >= 1", "x > 1;\nx < 4;\n", "end"},
        BoundCase{" -2 <= x <= 3", "x > -2;\nx < 3;\n", "unrst x end"},
        BoundCase{" x = 2", "x = 2;\n", "end"}, BoundCase{" x = -2", "x = -2;\n", "unrst x end"},
        BoundCase{" x free", "", "unrst x end"},
        BoundCase{" x FREE\n y <= 3", "y < 3;\n", "unrst x end"},
        BoundCase{" x >= 1\n x >= 2", "x > 2;\n", "end"}));  // the last one holds

// An MPS model around its BOUNDS lines: min x + y, c1: x + y >= 1.
std::string mps_with_bounds(const std::string& bounds) {
  // In free MPS the fields are split at blanks, so the bound lines need no column alignment. The
  // row z is the objective and the title m comes from the NAME line, which is why the expected
  // text differs from the LP one in its first line.
  return "NAME m\nROWS\n N z\n G c1\nCOLUMNS\n x z 1 c1 1\n y z 1 c1 1\nRHS\n RHS c1 1\n"
         "BOUNDS\n" +
         bounds + "\nENDATA\n";
}

class MpsBounds : public ::testing::TestWithParam<BoundCase> {};

// The rows and closing line expected here follow the same conventions as in the LP test, so
// BoundCase serves both; the reader and the title are what change.
TEST_P(MpsBounds, BecomeRowsAndFreeVariables) {
  const BoundCase& c = GetParam();
  ConversionResult result = import_ok(mps_with_bounds(c.bounds), ModelFormat::kFreeMps);
  EXPECT_EQ(model_part(result),
            std::string("m\nmin x + y;\ns.t.\nx + y > 1;\n") + c.rows + c.last + "\n");
}

// As glpsol reads them: UP 0 without a lower bound keeps the lower bound 0, so
// the variable is fixed at 0; MI lowers the lower bound only, the upper bound
// stays what it was.
INSTANTIATE_TEST_SUITE_P(EveryForm, MpsBounds,
                         ::testing::Values(BoundCase{" UP BND x 5", "x < 5;\n", "end"},
                                           BoundCase{" UP BND x 0", "x = 0;\n", "end"},
                                           BoundCase{" MI BND x", "", "unrst x end"},
                                           BoundCase{" UP BND x 3\n MI BND x", "x < 3;\n",
                                                     "unrst x end"}));

// The pointers are not owned: whatever `text` points to must live until the tests have run.
struct RangeCase {
  const char* label;
  const char* text;
  const char* rows;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.label; }

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, BecomeTwoRows) {
  const RangeCase& c = GetParam();
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with NAME. An MPS case added to the list must therefore start with that word, or it
  // will be read as LP.
  const ModelFormat format =
      std::string(c.text).rfind("NAME", 0) == 0 ? ModelFormat::kFreeMps : ModelFormat::kCplexLp;
  ConversionResult result = import_ok(c.text, format);
  const std::string model = model_part(result);
  // Cuts out what lies between "s.t.\n", 5 characters long, and the last "end". The title and
  // objective are left out, so a case states nothing but its rows.
  const size_t rows = model.find("s.t.\n") + 5;
  EXPECT_EQ(model.substr(rows, model.rfind("end") - rows), c.rows) << c.label;
}

// Builds the row x + 2y with right-hand side 4, of the given type, and puts the given range on it.
// Both arguments are pasted in as text, so a sign in `range` reaches the reader unchanged.
std::string mps_range(const char* type, const char* range) {
  return std::string("NAME r\nROWS\n N z\n ") + type +
         " r1\nCOLUMNS\n x z 1 r1 1\n y r1 2\nRHS\n RHS r1 4\nRANGES\n RNG r1 " + range +
         "\nENDATA\n";
}

// These strings stay alive for the whole run because the cases below keep pointers from c_str().
// Calling mps_range(...).c_str() inside the list would leave a pointer to a destroyed temporary.
const std::string kMpsRangeL = mps_range("L", "3");
const std::string kMpsRangeLNegative = mps_range("L", "-3");
const std::string kMpsRangeG = mps_range("G", "3");
const std::string kMpsRangeEUp = mps_range("E", "3");
const std::string kMpsRangeEDown = mps_range("E", "-3");
const std::string kMpsRangeEZero = mps_range("E", "0");

// With right-hand side 4 and range 3, an L row runs from 4 - 3 = 1 to 4 and a G row from 4 to 4 +
// 3 = 7. The sign of the range makes no difference for L, but for E it picks the side: 3 gives 4
// to 7, and -3 gives 1 to 4. A zero range on E leaves a single equality instead of two rows.
INSTANTIATE_TEST_SUITE_P(
    LpAndMps, Ranges,
    ::testing::Values(
        RangeCase{"LP", "Minimize\n obj: x\nSubject To\n r1: -2 <= x - y <= 4\nEnd\n",
                  "x - y > -2;\nx - y < 4;\n"},
        RangeCase{"LP, written downwards",
                  "Minimize\n obj: x\nSubject To\n r1: 4 >= x - y >= -2\nEnd\n",
                  "x - y > -2;\nx - y < 4;\n"},
        RangeCase{"L", kMpsRangeL.c_str(), "x + 2y > 1;\nx + 2y < 4;\n"},
        RangeCase{"L, negative range", kMpsRangeLNegative.c_str(), "x + 2y > 1;\nx + 2y < 4;\n"},
        RangeCase{"G", kMpsRangeG.c_str(), "x + 2y > 4;\nx + 2y < 7;\n"},
        RangeCase{"E, positive", kMpsRangeEUp.c_str(), "x + 2y > 4;\nx + 2y < 7;\n"},
        RangeCase{"E, negative", kMpsRangeEDown.c_str(), "x + 2y > 1;\nx + 2y < 4;\n"},
        RangeCase{"E, zero", kMpsRangeEZero.c_str(), "x + 2y = 4;\n"}));

TEST(Import, RowsAndBoundsAreListedAfterEnd) {
  // The second constraint has no name and is called c2 after its position. The variable z appears
  // nowhere but in the Bounds section.
  ConversionResult result = import_ok(
      "Maximize\n obj: x + y\nSubject To\n cap: x + y <= 4\n -1 <= x - y <= 1\nBounds\n"
      " y <= 3\n z = 1\nEnd\n",
      ModelFormat::kCplexLp);
  // The G numbers count the rows as written, not those of the LP file. The range c2 takes two of
  // them, so the bounds that follow start at G 4; this list is how a reader of the result finds
  // the way back to the source rows.
  EXPECT_EQ(comment_part(result),
            "Rows of this model and what they come from in the LP file:\n"
            "  G 1  cap\n"
            "  G 2  c2, the lower limit of its range\n"
            "  G 3  c2, the upper limit of its range\n"
            "  G 4  the upper bound of y\n"
            "  G 5  the fixed value of z\n");
  // A variable named only in the bounds is kept, with cost 0.
  EXPECT_NE(model_part(result).find("max x + y + 0z;"), std::string::npos);
}

// When `original` and `written` are equal, the case states that the name must pass through
// untouched.
struct NameCase {
  const char* original;
  const char* written;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.original; }

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, AreFittedToTheGrammar) {
  const NameCase& c = GetParam();
  LpModel model;
  // The name is used in the objective and in the row, so the test also shows that both uses lead
  // to the same variable: a name fitted differently in the two places would make two.
  ConversionResult result = import_ok(std::string("Minimize\n obj: ") + c.original +
                                          "\nSubject To\n c1: " + c.original + " >= 1\nEnd\n",
                                      ModelFormat::kCplexLp, &model);
  ASSERT_EQ(model.var_count, 1);
  EXPECT_EQ(model.var_name[1], c.written);
  // A kept name must not bring up the table of changed names, and a changed one must be listed
  // there with both spellings, so that results can be traced back to the source file.
  if (std::string(c.original) == c.written) {
    EXPECT_EQ(comment_part(result).find("Names changed"), std::string::npos);
  } else {
    EXPECT_NE(comment_part(result).find(std::string("  ") + c.original + "  " + c.written + "\n"),
              std::string::npos)
        << comment_part(result);
    EXPECT_TRUE(has_note(result, "1 name was changed"));
  }
}

// Underscores, braces and brackets turn into dots. A name that begins with end or unrst, in upper
// or lower case, gets an x in front so that it cannot be taken for the word that closes the model.
// Where "s.t." occurs in a name, even in the middle as in costs.t.b, its dots become commas. From
// "#" nothing is left to keep, so that name is numbered.
INSTANTIATE_TEST_SUITE_P(
    LpNames, Names,
    ::testing::Values(NameCase{"x.1,b", "x.1,b"}, NameCase{"x_1", "x.1"}, NameCase{"x{1}", "x.1."},
                      NameCase{"x(2,3)", "x.2,3."},
                      NameCase{"_e1", "e1"},  // an LP writer's escape of "e1" comes off again
                      NameCase{"#", "x1"}, NameCase{"end2", "xend2"}, NameCase{"Endx", "xEndx"},
                      NameCase{"unrstx", "xunrstx"}, NameCase{"s.t.a", "s,t,a"},
                      NameCase{"costs.t.b", "costs,t,b"}, NameCase{"max", "max"}));

// The name x_1 would become x.1, but a later variable already has that name and keeps it. The
// names that need no change thus have to be known before a changed one is settled. The two changed
// names then take the endings ,2 and ,3 in order of appearance.
TEST(Import, ChangedNamesNeverTakeAKeptName) {
  LpModel model;
  ConversionResult result =
      import_ok("Minimize\n obj: x_1 + x.1 + x(1\nSubject To\n c1: x_1 + x.1 >= 1\nEnd\n",
                ModelFormat::kCplexLp, &model);
  ASSERT_EQ(model.var_count, 3);
  EXPECT_EQ(model.var_name[1], "x.1,2");
  EXPECT_EQ(model.var_name[2], "x.1");
  EXPECT_EQ(model.var_name[3], "x.1,3");
  EXPECT_NE(comment_part(result).find("  x_1  x.1,2\n  x(1  x.1,3\n"), std::string::npos);
}

TEST(Import, NamesWithNothingToKeepAreNumbered) {
  LpModel model;
  // MPS names of digits and signs only: nothing of them is a model file name.
  ConversionResult result = import_ok(
      "NAME N\nROWS\n N obj\n G c1\nCOLUMNS\n 1 obj 1 c1 1\n x2 obj 1 c1 1\n #2 obj 1 c1 1\n"
      " 3 obj 1 c1 1\nRHS\n RHS c1 1\nENDATA\n",
      ModelFormat::kFreeMps, &model);
  // The variables keep the order of the COLUMNS section, and the assertion guards the four lookups
  // that follow.
  ASSERT_EQ(model.var_count, 4);
  // x2 is a name of the file's own, so the numbers go past it.
  EXPECT_EQ(model.var_name[1], "x1");
  EXPECT_EQ(model.var_name[2], "x2");
  EXPECT_EQ(model.var_name[3], "x3");
  // The number is a running one and not taken from the digits of the old name: column 3 becomes
  // x4, and #2 becomes x3.
  EXPECT_EQ(model.var_name[4], "x4");
  EXPECT_NE(comment_part(result).find("  1  x1\n  #2  x3\n  3  x4\n"), std::string::npos)
      << comment_part(result);
  EXPECT_TRUE(has_note(result, "3 names were changed"));
}

// The expected rows stop before the line "int y end", which the test adds itself because it is the
// same in each case.
struct IntegerCase {
  const char* label;
  const char* text;
  ModelFormat format;
  const char* rows;  // the rows after the first
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << c.label; }

class IntegerMarks : public ::testing::TestWithParam<IntegerCase> {};

// General, Integer and Binary sections of LP files, MARKER runs and BV, LI and UI bounds of
// MPS files all mark y integer; a binary variable keeps its upper bound as a row.
TEST_P(IntegerMarks, AreListedAfterInt) {
  const IntegerCase& c = GetParam();
  ConversionResult result = import_ok(c.text, c.format);
  // The mark is carried over in full, so no note may speak of integers as something lost or
  // changed.
  EXPECT_TRUE(result.notes.empty() || !has_note(result, "integer")) << c.label;
  const std::string model = model_part(result);
  // The search for ";\n" starts at "s.t.", so it finds the end of the first row and not that of
  // the objective. What follows, 2 characters on, is compared to the very end, which also shows
  // that x was not marked.
  const size_t rows = model.find(";\n", model.find("s.t.\n")) + 2;
  EXPECT_EQ(model.substr(rows), std::string(c.rows) + "int y end\n") << c.label;
  LpModel read;
  ModelError error;
  // The written file is read once more because the text alone does not prove that the model reader
  // takes the int line as a list with one variable.
  ASSERT_EQ(read_model_text(result.text, read, error), ModelRead::kRead) << c.label;
  ASSERT_EQ(read.integer_count, 1) << c.label;
  EXPECT_EQ(read.var_name[read.integer[1]], "y") << c.label;
}

// A binary y gives the row y < 1, and its lower bound 0 is already the default. Being integer
// alone adds no bound: y inside the MARKER run gets no row, so it is not narrowed to 0 or 1. In
// that case x stands before INTORG and stays continuous. The LI and UI bounds give the mark and a
// row together.
INSTANTIATE_TEST_SUITE_P(
    LpAndMps, IntegerMarks,
    ::testing::Values(
        IntegerCase{"Generals",
                    "Maximize\n obj: x + y\nSubject To\n c1: x + y <= 4\nGenerals\n y\nEnd\n",
                    ModelFormat::kCplexLp, ""},
        IntegerCase{"General",
                    "Maximize\n obj: x + y\nSubject To\n c1: x + y <= 4\nGeneral\n y\nEnd\n",
                    ModelFormat::kCplexLp, ""},
        IntegerCase{"Integer",
                    "Maximize\n obj: x + y\nSubject To\n c1: x + y <= 4\nInteger\n y\nEnd\n",
                    ModelFormat::kCplexLp, ""},
        IntegerCase{"Binaries keep their bound",
                    "Maximize\n obj: x + y\nSubject To\n c1: x + y <= 4\nBinaries\n y\nEnd\n",
                    ModelFormat::kCplexLp, "y < 1;\n"},
        IntegerCase{"Binary",
                    "Maximize\n obj: x + y\nSubject To\n c1: x + y <= 4\nBinary\n y\nEnd\n",
                    ModelFormat::kCplexLp, "y < 1;\n"},
        IntegerCase{"MARKER",
                    "NAME m\nROWS\n N z\n L c1\nCOLUMNS\n x z -1 c1 1\n M1 'MARKER' 'INTORG'\n"
                    " y z -1 c1 1\n M2 'MARKER' 'INTEND'\nRHS\n RHS c1 4\nENDATA\n",
                    ModelFormat::kFreeMps, ""},
        IntegerCase{"BV",
                    "NAME m\nROWS\n N z\n L c1\nCOLUMNS\n x z -1 c1 1\n y z -1 c1 1\nRHS\n"
                    " RHS c1 4\nBOUNDS\n BV BND y\nENDATA\n",
                    ModelFormat::kFreeMps, "y < 1;\n"},
        IntegerCase{"LI",
                    "NAME m\nROWS\n N z\n L c1\nCOLUMNS\n x z -1 c1 1\n y z -1 c1 1\nRHS\n"
                    " RHS c1 4\nBOUNDS\n LI BND y 2\nENDATA\n",
                    ModelFormat::kFreeMps, "y > 2;\n"},
        IntegerCase{"UI",
                    "NAME m\nROWS\n N z\n L c1\nCOLUMNS\n x z -1 c1 1\n y z -1 c1 1\nRHS\n"
                    " RHS c1 4\nBOUNDS\n UI BND y 3\nENDATA\n",
                    ModelFormat::kFreeMps, "y < 3;\n"}));

// Integer and free variables together: the integer list stands first and the unrestricted
// list closes the model; the model file reads both back.
TEST(Import, IntegerAndFreeVariablesBothListed) {
  // The Generals section names z before x, yet the int line expected below has x first: the lists
  // follow the order of the variables, not that of the section.
  ConversionResult result = import_ok(
      "Maximize\n obj: x + y + z\nSubject To\n c1: x + y + z <= 4\nBounds\n z free\n"
      "Generals\n z x\nEnd\n",
      ModelFormat::kCplexLp);
  const std::string model = model_part(result);
  // Each list is closed by its own "end", so with both present the word stands twice.
  EXPECT_NE(model.find("x + y + z < 4;\nint x z end\nunrst z end\n"), std::string::npos) << model;
  LpModel read;
  ModelError error;
  ASSERT_EQ(read_model_text(result.text, read, error), ModelRead::kRead);
  EXPECT_EQ(read.integer_count, 2);
  EXPECT_EQ(read.unrestricted_count, 1);
}

TEST(Import, WhatTheModelFileCannotHoldIsNoted) {
  // Two things are lost here: the constant 5, for which the model file has no place, and c2, which
  // an infinite right-hand side leaves without effect. Dropping the constant shifts the optimal
  // value but not the solution, hence the note.
  ConversionResult lp = import_ok(
      "Minimize\n obj: x + 2 y + 5\nSubject To\n c1: x + y >= 1\n c2: x - y <= inf\nEnd\n",
      ModelFormat::kCplexLp);
  EXPECT_TRUE(has_note(lp, "constant term 5 (line 2) is dropped"));
  EXPECT_TRUE(has_note(lp, "dropped: c2."));
  EXPECT_EQ(model_part(lp), "Imported\nmin x + 2y;\ns.t.\nx + y > 1;\nend\n");

  ConversionResult mps = import_ok(
      "NAME m\nROWS\n N z\n G c1\n N other\nCOLUMNS\n x z 1 c1 1\n x other 7\n y c1 1\n"
      "RHS\n RHS z -3 c1 1\nRANGES\n RNG z 4\nBOUNDS\n UP BND y -2\nENDATA\n",
      ModelFormat::kFreeMps);
  EXPECT_TRUE(has_note(mps, "right-hand side -3 of the objective row (line 11)"));
  EXPECT_TRUE(has_note(mps, "range 4 of the objective row (line 13)"));
  EXPECT_TRUE(has_note(mps,
                       "Free rows (N rows after the objective) restrict nothing and are "
                       "dropped: other."));
  // For MPS a negative upper bound without a lower one also removes the default lower bound 0, so
  // y ends up in the unrst list below. An LP file with x <= -1 keeps the 0; the two formats must
  // not share this rule.
  EXPECT_TRUE(has_note(mps, "\"y\" has a negative upper bound and no lower bound (line 15)"));
  // The column y has no entry in the objective row and is written as 0y, and the entry 7 in the
  // dropped row leaves no trace.
  EXPECT_EQ(model_part(mps), "m\nmin x + 0y;\ns.t.\nx + y > 1;\ny < -2;\nunrst y end\n");
}

TEST(Import, ObjectiveSenseAndNameOfAnMpsFile) {
  // The sense may stand on the section line or on the line below it, short or spelled out.
  const char* kSenses[] = {"OBJSENSE\n    MAX\n", "OBJSENSE MAX\n", "OBJSENSE\n MAXIMIZE\n"};
  for (const char* sense : kSenses) {
    ConversionResult result =
        import_ok(std::string("NAME  Plan\n") + sense +
                      "ROWS\n N z\n L c1\nCOLUMNS\n x z 3 c1 1\nRHS\n RHS c1 4\nENDATA\n",
                  ModelFormat::kFreeMps);
    // A stated MAX is kept as the sense, so the coefficient 3 keeps its sign; nothing is turned
    // into a minimisation.
    EXPECT_EQ(model_part(result), "Plan\nmax 3x;\ns.t.\nx < 4;\nend\n") << sense;
  }
  // OBJNAME picks the objective among the N rows; the others are free rows.
  ConversionResult picked = import_ok(
      "NAME p\nOBJNAME\n second\nROWS\n N first\n N second\n L c1\nCOLUMNS\n x first 1 "
      "second 2\n x c1 1\nRHS\n RHS c1 4\nENDATA\n",
      ModelFormat::kFreeMps);
  // The coefficient 2 comes from the row "second". Taking the first N row as usual would give 1x
  // here.
  EXPECT_EQ(model_part(picked), "p\nmin 2x;\ns.t.\nx < 4;\nend\n");
  EXPECT_TRUE(has_note(picked, "dropped: first."));
}

// The lengths given to substr take in the line feed, so a title that goes on beyond the expected
// word fails the comparison.
TEST(Import, TitleComesFromTheFileOrTheCaller) {
  const std::string body = "Maximize\n obj: x\nSubject To\n c1: x <= 1\nEnd\n";
  EXPECT_EQ(
      model_part(import_model("\\* Problem: Mix *\\\n" + body, ModelFormat::kCplexLp)).substr(0, 4),
      "Mix\n");
  // The body has no Problem comment, so the caller's title is used, cut at the first blank. The
  // NAME line below is treated differently: its words are joined with an underscore and both are
  // kept.
  EXPECT_EQ(model_part(import_model(body, ModelFormat::kCplexLp, "my plan.lp")).substr(0, 3),
            "my\n");
  EXPECT_EQ(model_part(import_model("NAME   two words\nROWS\n N z\n L c1\nCOLUMNS\n x z 1 c1 "
                                    "1\nRHS\n RHS c1 1\nENDATA\n",
                                    ModelFormat::kFreeMps))
                .substr(0, 10),
            "two_words\n");
}

// The added row 0x < 0 reads 0 <= 0 for any x, so it leaves the set of solutions as it was. The
// note tells the user that this row is not from the source file.
TEST(Import, AModelWithoutRowsGetsOneThatHoldsAlways) {
  ConversionResult result =
      import_ok("Maximize\n obj: - x\nSubject To\nEnd\n", ModelFormat::kCplexLp);
  EXPECT_EQ(model_part(result), "Imported\nmax -x;\ns.t.\n0x < 0;\nend\n");
  EXPECT_TRUE(has_note(result, "no constraint"));
}

// This calls import_model directly, since import_ok would count the refusal as a failure. The
// message gives no line number, as the fault lies in the model as a whole and not at one place.
TEST(Import, AModelWithoutVariablesIsRefused) {
  ConversionResult result =
      import_model("Maximize\n obj:\nSubject To\nEnd\n", ModelFormat::kCplexLp);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(describe_exchange_error(ModelFormat::kCplexLp, result.error),
            "Error in LP file: the model has no variable, so there is nothing to write");
}

TEST(Import, FixedMpsCutsNamesWithBlanksAtTheirColumns) {
  // The names MY COL and LIMIT 1 contain blanks and can be told apart from their neighbours by
  // column position alone. The RHS and BOUNDS lines leave the field for the set name empty, which
  // a reader that counts words could not notice.
  const std::string text =
      "NAME          BLANKS\n"
      "ROWS\n"
      " N  COST\n"
      " L  LIMIT 1\n"
      "COLUMNS\n"
      "    MY COL    COST               2.    LIMIT 1   1.\n"
      "    OTHER     LIMIT 1             1.\n"
      "RHS\n"
      "              LIMIT 1             5.\n"
      "BOUNDS\n"
      " UP           MY COL              3.\n"
      "ENDATA\n";
  ConversionResult result = import_ok(text, ModelFormat::kFixedMps);
  // OTHER has no COST entry and still appears in the objective as 0OTHER, which keeps the
  // variables in file order.
  EXPECT_EQ(model_part(result),
            "BLANKS\nmin 2MY.COL + 0OTHER;\ns.t.\nMY.COL + OTHER < 5;\n"
            "MY.COL < 3;\nend\n");
  // Row names are shown in the comment with their blanks, since they are not part of the model's
  // grammar; column names have to be fitted, so MY COL becomes MY.COL.
  EXPECT_NE(comment_part(result).find("  G 1  LIMIT 1\n"), std::string::npos);
  EXPECT_NE(comment_part(result).find("  MY COL  MY.COL\n"), std::string::npos);
  // As free MPS the blank splits the names, and the reader says where.
  ConversionResult free = import_model(text, ModelFormat::kFreeMps);
  EXPECT_FALSE(free.ok);
  EXPECT_EQ(free.error.line, 4);
}

// One file is read under both MPS rules and must give identical output. The expected file is
// compared in binary, so its CR LF line ends have to survive in the test data; an editor or
// checkout that converts them makes this test fail.
TEST(Import, NetlibStyleFixedFileGivesTheExpectedModelFile) {
  const std::string mps = file_text(EXCHANGE_TESTDATA "/refine.mps");
  const std::string expected = file_text(EXCHANGE_TESTDATA "/refine.lpx");
  ConversionResult fixed = import_ok(mps, ModelFormat::kFixedMps);
  EXPECT_EQ(fixed.text, expected);  // byte for byte, CR LF line ends included
  ConversionResult free = import_ok(mps, ModelFormat::kFreeMps);
  EXPECT_EQ(free.text, expected);
  EXPECT_TRUE(has_note(fixed, "dropped: PROFIT."));
}

// Lines count from 1. The message is matched as a part, so the rest of its wording can change
// without touching the cases.
struct BadCase {
  const char* text;
  ModelFormat format;
  int line;
  const char* message;  // a part of the message
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.message; }

class Refused : public ::testing::TestWithParam<BadCase> {};

// A refusal has to point at the right line as well as name the fault, because the line is what the
// user goes by when correcting the file.
TEST_P(Refused, NamesTheLineAndTheFault) {
  const BadCase& c = GetParam();
  ConversionResult result = import_model(c.text, c.format);
  ASSERT_FALSE(result.ok) << c.text;
  EXPECT_EQ(result.error.line, c.line) << result.error.message << "\n" << c.text;
  EXPECT_NE(result.error.message.find(c.message), std::string::npos)
      << result.error.message << "\n--- text ---\n"
      << c.text;
  // A refused import hands back no half-written model that a caller could save by mistake.
  EXPECT_TRUE(result.text.empty());
}

// The fixed format has its own constant because its cases depend on exact columns, whereas blanks
// in the kMps cases just separate fields.
constexpr ModelFormat kLp = ModelFormat::kCplexLp;
constexpr ModelFormat kMps = ModelFormat::kFreeMps;
constexpr ModelFormat kFixed = ModelFormat::kFixedMps;

INSTANTIATE_TEST_SUITE_P(
    LpFiles, Refused,
    ::testing::Values(
        BadCase{"", kLp, 1, "holds no model"},
        BadCase{"\\ only a comment\n\n", kLp, 1, "holds no model"},
        BadCase{"x + y\n", kLp, 1, "begins with Maximize or Minimize"},
        BadCase{"Minimize\n obj: x + y\n", kLp, 2, "ends before \"Subject To\""},
        BadCase{"Minimize\n obj: x + y\n c1: x >= 1\nEnd\n", kLp, 3,
                "the row name \"c1:\" stands inside the objective"},
        BadCase{"Minimize\n obj: x\nBounds\n x <= 1\nEnd\n", kLp, 3, "\"Subject To\" was expected"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\n", kLp, 4, "ends before \"End\""},
        BadCase{"Minimize\n obj: x y\nSubject To\n c1: x >= 1\nEnd\n", kLp, 2,
                "unexpected \"y\" between two terms"},
        BadCase{"Maximize\n obj: = 3 x\nSubject To\n c1: x >= 1\nEnd\n", kLp, 2,
                "unexpected \"=\" in the objective"},
        BadCase{"Minimize\n obj: x +\nSubject To\n c1: x >= 1\nEnd\n", kLp, 3,
                "a term was expected after the sign"},
        BadCase{"Minimize\n obj: x + [ x ^ 2 ] / 2\nSubject To\n c1: x >= 1\nEnd\n", kLp, 2,
                "quadratic terms are not supported"},
        BadCase{"Minimize\n obj: x + 2 x\nSubject To\n c1: x >= 1\nEnd\n", kLp, 2,
                "\"x\" appears twice in one row"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\n c1: x <= 4\nEnd\n", kLp, 5,
                "the row name \"c1\" is used twice"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x 1\nEnd\n", kLp, 4,
                "unexpected \"1\" between two terms"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >=\nEnd\n", kLp, 5,
                "a number was expected as the right-hand side"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= y\nEnd\n", kLp, 4,
                "a number was expected as the right-hand side"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x + 3 >= 1\nEnd\n", kLp, 4,
                "a constant stands among the terms"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: 3 >= 1\nEnd\n", kLp, 4,
                "needs terms on the left"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: 1 <= x >= 4\nEnd\n", kLp, 4,
                "a ranged constraint is written"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1e999\nEnd\n", kLp, 4,
                "\"1e999\" is too large"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= inf\nEnd\n", kLp, 4,
                "cannot be infinite"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\nBounds\n x <=\nEnd\n", kLp, 7,
                "a number was expected as a bound"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\nBounds\n x >= inf\nEnd\n", kLp, 6,
                "a lower bound cannot be +infinity"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\nBounds\n x >= 1 x <= 2\nEnd\n", kLp, 6,
                "unexpected \"x\" after a bound"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\nBounds\n 1 <= x >= 2\nEnd\n", kLp, 6,
                "a double bound is written"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\nGenerals\n 3\nEnd\n", kLp, 6,
                "in a list of integer variables"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\nSOS\n s1: x:1\nEnd\n", kLp, 5,
                "\"SOS\" section is not supported"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1\nBounds\n x <= 2\nSubject To\n"
                " c2: x <= 3\nEnd\n",
                kLp, 7, "cannot stand after the constraints"},
        BadCase{"Minimize\n obj: x\nSubject To\n c1: x >= 1 ]\nEnd\n", kLp, 4,
                "unexpected \"]\" in a constraint"},
        BadCase{"Minimize\n obj: x \xC3\xA9\nSubject To\n c1: x >= 1\nEnd\n", kLp, 2,
                "unexpected byte 0xC3 between two terms"}));

INSTANTIATE_TEST_SUITE_P(
    MpsFiles, Refused,
    ::testing::Values(
        BadCase{"", kMps, 1, "ends before ENDATA"},
        BadCase{"NAME m\nROWS\n N z\n L c1\nCOLUMNS\n x z 1 c1 1\n", kMps, 6, "ends before ENDATA"},
        BadCase{" x z 1\nENDATA\n", kMps, 1, "stands before the first section"},
        BadCase{"NAME m\nSECTION\nENDATA\n", kMps, 2, "\"SECTION\" is not an MPS section"},
        BadCase{"NAME m\nROWS\n N z\nQUADOBJ\n x x 1\nENDATA\n", kMps, 4,
                "QUADOBJ section is not supported"},
        BadCase{"NAME m\nROWS\n X c1\nENDATA\n", kMps, 3, "a row type is N, L, G or E"},
        BadCase{"NAME m\nROWS\n L c1 extra\nENDATA\n", kMps, 3, "a ROWS line holds"},
        BadCase{"NAME m\nROWS\n L c1\n G c1\nENDATA\n", kMps, 4, "named twice"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c2 1\nENDATA\n", kMps, 5,
                "the row \"c2\" is not in the ROWS section"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1\nENDATA\n", kMps, 5, "a COLUMNS line holds"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1,5\nENDATA\n", kMps, 5,
                "\"1,5\" is not a number"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 inf\nENDATA\n", kMps, 5,
                "a coefficient cannot be infinite"},
        BadCase{"NAME m\nROWS\n L c1\n L c2\nCOLUMNS\n x c1 1\n y c1 1\n x c2 1\nENDATA\n", kMps, 8,
                "appears again after other columns"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1 c1 2\nENDATA\n", kMps, 5,
                "two entries in the row \"c1\""},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n m1 'MARKER' 'INTBEG'\nENDATA\n", kMps, 5,
                "a marker is 'INTORG' or 'INTEND'"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nRHS\n RHS c9 1\nENDATA\n", kMps, 7,
                "the row \"c9\" is not in the ROWS section"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nRHS\n RHS c1 1 c1 2 3\nENDATA\n", kMps, 7,
                "an RHS line holds"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nBOUNDS\n UP BND y 1\nENDATA\n", kMps, 7,
                "the column \"y\" is not in the COLUMNS section"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nBOUNDS\n XX BND x 1\nENDATA\n", kMps, 7,
                "a bound type is"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nBOUNDS\n UP BND x\nENDATA\n", kMps, 7,
                "a value was expected as a bound"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nBOUNDS\n SC BND x 4\nENDATA\n", kMps, 7,
                "semi-continuous"},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nBOUNDS\n LO BND x 1e30\nENDATA\n", kMps, 7,
                "a lower bound cannot be +infinity"},
        BadCase{"NAME m\nOBJSENSE\n UP\nROWS\n L c1\nENDATA\n", kMps, 3, "OBJSENSE is MAX or MIN"},
        BadCase{"NAME m\nOBJNAME cost\nROWS\n L c1\nENDATA\n", kMps, 2, "OBJNAME names \"cost\""},
        BadCase{"NAME m\nROWS\n L c1\nCOLUMNS\n x c1 1\nROWS\n L c2\nENDATA\n", kMps, 7,
                "the ROWS section comes before COLUMNS"},
        BadCase{"NAME m\nROWS\n N  z\n L  c1\nCOLUMNS\n    x        c1            1.\nENDATA\n",
                kFixed, 6, "outside the fields of fixed MPS (column 14)"},
        BadCase{"NAME m\nROWS\n N  z\n L  c1\nCOLUMNS\n    x         c1        one\nENDATA\n",
                kFixed, 6, "\"one\" is not a number"}));

}  // namespace

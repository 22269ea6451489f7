// How a model file is written as CPLEX LP and free and fixed MPS, and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "exchange_test_support.h"
#include "exchange_text.h"

namespace {

// Checks that model files are written correctly as CPLEX LP, free MPS and fixed MPS, partly
// against exact expected text and partly by round trips. Model text goes through export_ok, which
// fails the test on a refusal or a carriage return, and the tests then look at the text and notes
// it hands back. For a round trip that text goes on to import_ok, and the result is compared as
// model text or, through expect_same_model, as a parsed model. The Numbers tests at the end need
// no model: they exercise the number parser and the two number writers directly.
const char kSample[] =
    "Sample problem 1\r\nmax 3x1 + 2x2;\r\ns.t.\r\nx1 + x2 < 4;\r\nx1 + 3x2 < 6;\r\nend\r\n";

// A refusal is described as an error of the model file, since that is the input being read,
// whatever format `to` asks for. The checks are EXPECTs, so the result is returned even after a
// failure and the caller's own comparisons still run.
ConversionResult export_ok(const std::string& lpx, ModelFormat to) {
  ConversionResult result = export_model_text(lpx, to);
  EXPECT_TRUE(result.ok) << describe_exchange_error(ModelFormat::kLpx, result.error);
  EXPECT_EQ(result.text.find('\r'), std::string::npos);  // LF line ends for other solvers
  return result;
}

// A failed read is reported but the model is still returned, so a caller that indexes its arrays
// should assert the counts first.
LpModel read_lpx(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << describe_model_error(error);
  return model;
}

// Comparing the whole text pins down the defaults too: the title is cut to its first word, unnamed
// rows become c1 and c2, a coefficient of 1 is left out, and "<" is written as "<=".
TEST(Export, SampleAsCplexLp) {
  ConversionResult result = export_ok(kSample, ModelFormat::kCplexLp);
  EXPECT_EQ(result.text,
            "\\ Problem: Sample\n"
            "\n"
            "Maximize\n"
            " obj: 3 x1 + 2 x2\n"
            "\n"
            "Subject To\n"
            " c1: x1 + x2 <= 4\n"
            " c2: x1 + 3 x2 <= 6\n"
            "\n"
            "End\n");
  // LP can state Maximize itself, so unlike the MPS export nothing was changed that the user would
  // have to be told about.
  EXPECT_TRUE(result.notes.empty());
}

// An MPS data line takes two row and value pairs, so the three entries of x1 (obj, c1, c2) fill
// one line and half of the next. Only the objective row changes sign: 3 becomes -3, while the c1
// and c2 entries stay as they are.
TEST(Export, SampleAsFreeMpsMinimisesTheNegatedObjective) {
  ConversionResult result = export_ok(kSample, ModelFormat::kFreeMps);
  EXPECT_EQ(result.text,
            "* Problem: Sample (free MPS: fields between blanks)\n"
            "* The model maximises; an MPS file is minimised, so the objective row obj\n"
            "* holds the objective with every sign changed.\n"
            "NAME Sample\n"
            "ROWS\n"
            " N obj\n"
            " L c1\n"
            " L c2\n"
            "COLUMNS\n"
            " x1 obj -3 c1 1\n"
            " x1 c2 1\n"
            " x2 obj -2 c1 1\n"
            " x2 c2 3\n"
            "RHS\n"
            " RHS c1 4\n"
            " RHS c2 6\n"
            "ENDATA\n");
  // The sample's best value is 12, at x1 = 4 and x2 = 0; a solver that minimises the negated row
  // reports -12, so the user needs this note.
  EXPECT_TRUE(has_note(result, "optimal value has the opposite sign"));
}

// Zero coefficients need care here. The variable z stands in no row, so "0 z" in LP and "z obj 0"
// in MPS are what keep it in the model. Row c4 has just the term 0x: LP writes it out, while MPS
// has no column entry for it and keeps the row through its ROWS and RHS lines.
TEST(Export, RelationsRightHandSidesAndFreeVariables) {
  const std::string model =
      "Mixed\nmin 2x - y + 0z;\ns.t.\nx + y > -3;\nx - 0.25y = 2;\n-x < 7;\n0x < 1;\n"
      "unrst y end\n";
  EXPECT_EQ(export_ok(model, ModelFormat::kCplexLp).text,
            "\\ Problem: Mixed\n\nMinimize\n obj: 2 x - y + 0 z\n\nSubject To\n"
            " c1: x + y >= -3\n c2: x - 0.25 y = 2\n c3: - x <= 7\n c4: 0 x <= 1\n\n"
            "Bounds\n y free\n\nEnd\n");
  EXPECT_EQ(export_ok(model, ModelFormat::kFreeMps).text,
            "* Problem: Mixed (free MPS: fields between blanks)\nNAME Mixed\nROWS\n N obj\n G c1\n "
            "E c2\n L c3\n L c4\n"
            "COLUMNS\n x obj 2 c1 1\n x c2 1 c3 -1\n y obj -1 c1 1\n y c2 -0.25\n z obj 0\n"
            "RHS\n RHS c1 -3\n RHS c2 2\n RHS c3 7\n RHS c4 1\nBOUNDS\n FR BND y\nENDATA\n");
}

// Integer marks go to the Generals section and into MARKER runs, and come back from both; a
// variable both integer and free keeps both marks. An integer column without bounds gets PL,
// as readers that take such a column for a binary one would cut it at 1.
TEST(Export, IntegerVariablesAsGeneralsAndMarkers) {
  // The int list is deliberately out of order and names "nothere", which is no variable of the
  // model. The output lists x before z, in the order of the variables, and leaves the unknown name
  // out.
  const std::string model =
      "Ints\nmax 3x + 2y + z;\ns.t.\nx + y + z < 4;\nint z x nothere end\nunrst z end\n";
  EXPECT_EQ(export_ok(model, ModelFormat::kCplexLp).text,
            "\\ Problem: Ints\n\nMaximize\n obj: 3 x + 2 y + z\n\nSubject To\n"
            " c1: x + y + z <= 4\n\nBounds\n z free\n\nGenerals\n x\n z\n\nEnd\n");
  // The column y is not integer and stands between x and z, so the run has to be closed after x
  // and opened again for z, which gives four markers. FR already leaves z without an upper bound,
  // so z needs no PL line.
  EXPECT_EQ(export_ok(model, ModelFormat::kFreeMps).text,
            "* Problem: Ints (free MPS: fields between blanks)\n* The model maximises; an MPS file "
            "is minimised, so the objective "
            "row obj\n* holds the objective with every sign changed.\nNAME Ints\nROWS\n N obj\n L "
            "c1\nCOLUMNS\n"
            " M1 'MARKER' 'INTORG'\n x obj -3 c1 1\n M2 'MARKER' 'INTEND'\n y obj -2 c1 1\n"
            " M3 'MARKER' 'INTORG'\n z obj -1 c1 1\n M4 'MARKER' 'INTEND'\nRHS\n RHS c1 4\n"
            "BOUNDS\n PL BND x\n FR BND z\nENDATA\n");
  for (ModelFormat format : {ModelFormat::kCplexLp, ModelFormat::kFreeMps}) {
    ConversionResult back = import_ok(export_ok(model, format).text, format);
    const LpModel read = read_lpx(back.text);
    // The arrays are read from index 1, and integer[] and unrestricted[] hold variable numbers
    // that index var_name. The counts are asserted first so that a short list stops the test
    // before it is indexed.
    ASSERT_EQ(read.integer_count, 2);
    EXPECT_EQ(read.var_name[read.integer[1]], "x");
    EXPECT_EQ(read.var_name[read.integer[2]], "z");
    ASSERT_EQ(read.unrestricted_count, 1);
    EXPECT_EQ(read.var_name[read.unrestricted[1]], "z");
  }
}

// Both formats keep the further objectives visible without letting them act on the solution, and
// both report them in a note.
TEST(Export, FurtherObjectivesAreCommentsInLpAndFreeRowsInMps) {
  const std::string model =
      "Three\nmax 3x1 + x2;\nmin x1 + 3x2;\nmax x2;\ns.t.\nx1 + x2 < 4;\nend\n";
  ConversionResult lp = export_ok(model, ModelFormat::kCplexLp);
  EXPECT_NE(lp.text.find("\\ An LP file holds one objective. The model's other objective rows:\n"
                         "\\   Minimize obj2: x1 + 3 x2\n"
                         "\\   Maximize obj3: x2\n"),
            std::string::npos)
      << lp.text;
  EXPECT_TRUE(has_note(lp, "The model has 3 objective rows and an LP file holds one"));
  ConversionResult mps = export_ok(model, ModelFormat::kFreeMps);
  // The first N row is the objective, so obj has to come before obj2 and obj3; here they even
  // follow the constraints.
  EXPECT_NE(mps.text.find(" N obj\n L c1\n N obj2\n N obj3\n"), std::string::npos);
  // Only the row obj is negated (3 and 1 become -3 and -1). The entries of obj2 and obj3 keep
  // their signs, which is why the file's comment gives the sense of each.
  EXPECT_NE(mps.text.find(" x1 obj -3 c1 1\n x1 obj2 1\n x2 obj -1 c1 1\n x2 obj2 3 obj3 1\n"),
            std::string::npos)
      << mps.text;
  EXPECT_NE(mps.text.find("free N rows after the first (in their own signs): obj2 (min) "
                          "obj3 (max)"),
            std::string::npos);
  EXPECT_TRUE(has_note(mps, "the others as free N rows"));

  // Read back, each file gives the first objective and the rows.
  ConversionResult back = import_ok(lp.text, ModelFormat::kCplexLp);
  // Through LP the objective returns as it was. Through MPS it returns as a minimisation with
  // changed signs, the same problem in another form, so the two expected texts differ.
  EXPECT_EQ(model_part(back), "Three\nmax 3x1 + x2;\ns.t.\nx1 + x2 < 4;\nend\n");
  back = import_ok(mps.text, ModelFormat::kFreeMps);
  EXPECT_EQ(model_part(back), "Three\nmin -3x1 - x2;\ns.t.\nx1 + x2 < 4;\nend\n");
  EXPECT_TRUE(has_note(back, "dropped: obj2, obj3."));
}

// Names such as e1 could be taken for the exponent of a number before them, and others such as
// free or bounds are words of the format. They get a leading underscore, which the import takes
// off again. The name egg shows that a leading e alone is no reason for a change, so 9 of the 10
// names are altered.
TEST(Export, NamesAnLpReaderWouldMisreadAreChangedAndComeBack) {
  const std::string model =
      "Names\nmax e + e1 + E2x + eels + free + st + inf + Max + bounds + egg;\ns.t.\n"
      "e + e1 + E2x + eels + free + st + inf + Max + bounds + egg < 1;\nend\n";
  ConversionResult lp = export_ok(model, ModelFormat::kCplexLp);
  EXPECT_NE(lp.text.find(" obj: _e + _e1 + _E2x + _eels + _free + _st + _inf + _Max + _bounds\n"
                         "    + egg\n"),
            std::string::npos)
      << lp.text;
  EXPECT_NE(lp.text.find("\\ Names changed to fit the LP format (the model's name, then the "
                         "name here):\n\\   e  _e\n\\   e1  _e1\n"),
            std::string::npos)
      << lp.text;
  EXPECT_TRUE(has_note(lp, "9 names were changed to fit the LP format"));
  // The comparison starts after the first line feed, so the title line is left out and the
  // objective, row and names must match exactly.
  ConversionResult back = import_ok(lp.text, ModelFormat::kCplexLp);
  EXPECT_EQ(model_part(back).substr(model_part(back).find('\n') + 1),
            model.substr(model.find('\n') + 1));
}

// The match ignores case and does not need a digit: sos1, SOS2 and plain sos are all escaped,
// while x is left alone.
TEST(Export, SosWordsAsNamesAreChangedAndComeBack) {
  const std::string model =
      "Sos\nmax sos1 + SOS2 + sos + x;\ns.t.\nsos1 + SOS2 + sos + x < 1;\nend\n";
  ConversionResult lp = export_ok(model, ModelFormat::kCplexLp);
  EXPECT_NE(lp.text.find(" obj: _sos1 + _SOS2 + _sos + x\n"), std::string::npos) << lp.text;
  ConversionResult back = import_ok(lp.text, ModelFormat::kCplexLp);
  EXPECT_EQ(model_part(back).substr(model_part(back).find('\n') + 1),
            model.substr(model.find('\n') + 1));
}

// The same model: names, objective rows, relations, right-hand sides and free
// variables, with the first objective's signs changed when `negated`.
void expect_same_model(const LpModel& a, const LpModel& b, bool negated, const std::string& what) {
  // The counts are asserted before the loops because these index both models by the counts of `a`.
  // A failed ASSERT leaves only this function; the calling test carries on with its next step.
  ASSERT_EQ(a.var_count, b.var_count) << what;
  ASSERT_EQ(a.constraint_count, b.constraint_count) << what;
  // An export carries one objective as such, so `b` must have exactly one even when `a` has
  // several; only the first of `a` is compared.
  ASSERT_EQ(b.objective_count, 1) << what;
  for (int j = 1; j <= a.var_count; ++j) EXPECT_EQ(a.var_name[j], b.var_name[j]) << what;
  const int m = a.constraint_count;
  for (int i = 1; i <= m; ++i) {
    EXPECT_EQ(a.relation[i], b.relation[i]) << what << " row " << i;
    // Column 0 of the matrix holds the right-hand side, hence the start at 0 for the rows. The
    // first objective is row m + 1, compared below from column 1.
    for (int j = 0; j <= a.var_count; ++j) EXPECT_EQ(a.matrix[i][j], b.matrix[i][j]) << what;
  }
  // Negation must show in both places: the sense flips and the coefficients change sign. Either
  // one alone would be a different problem.
  const bool kinds_differ = a.objective_kind[1] != b.objective_kind[1];
  EXPECT_EQ(kinds_differ, negated) << what;
  for (int j = 1; j <= a.var_count; ++j)
    EXPECT_EQ(a.matrix[m + 1][j], (negated ? -1 : 1) * b.matrix[m + 1][j]) << what;
  ASSERT_EQ(a.unrestricted_count, b.unrestricted_count) << what;
  for (int f = 1; f <= a.unrestricted_count; ++f)
    EXPECT_EQ(a.unrestricted[f], b.unrestricted[f]) << what;
}

// Names and numbers are compared exactly, so a model added to this list must have names of at most
// 8 characters and numbers of at most 12, or the fixed MPS round trip will fail.
TEST(Export, ExampleModelsComeBackFromLpAndMps) {
  for (const char* name : {"sample", "diet", "equality", "free_variable", "two_objectives"}) {
    const std::string text = file_text(std::string(EXAMPLES_DIR "/") + name + ".lpx");
    const LpModel original = read_lpx(text);
    LpModel back;
    import_ok(export_ok(text, ModelFormat::kCplexLp).text, ModelFormat::kCplexLp, &back);
    expect_same_model(original, back, false, std::string(name) + " through LP");
    import_ok(export_ok(text, ModelFormat::kFreeMps).text, ModelFormat::kFreeMps, &back);
    // The MPS writer changes signs only for a model that maximises, so the expected negation
    // follows from the first objective's sense.
    expect_same_model(original, back, original.objective_kind[1] == ObjectiveSense::kMaximise,
                      std::string(name) + " through MPS");
    import_ok(export_ok(text, ModelFormat::kFixedMps).text, ModelFormat::kFixedMps, &back);
    expect_same_model(original, back, original.objective_kind[1] == ObjectiveSense::kMaximise,
                      std::string(name) + " through fixed MPS");
  }
}

// The blanks in the expected text are significant: names start in columns 5 and 15, the first
// number in column 25, and a second pair in columns 40 and 50.
TEST(Export, SampleAsFixedMpsHasItsFieldsAtTheirColumns) {
  ConversionResult result = export_ok(kSample, ModelFormat::kFixedMps);
  EXPECT_EQ(result.text,
            "* Problem: Sample (fixed MPS: fields in columns 2-3, 5-12, 15-22, 25-36, 40-47 and "
            "50-61)\n"
            "* The model maximises; an MPS file is minimised, so the objective row obj\n"
            "* holds the objective with every sign changed.\n"
            "NAME          Sample\n"
            "ROWS\n"
            " N  obj\n"
            " L  c1\n"
            " L  c2\n"
            "COLUMNS\n"
            "    x1        obj       -3             c1        1\n"
            "    x1        c2        1\n"
            "    x2        obj       -2             c1        1\n"
            "    x2        c2        3\n"
            "RHS\n"
            "    RHS       c1        4\n"
            "    RHS       c2        6\n"
            "ENDATA\n");
  EXPECT_TRUE(has_note(result, "optimal value has the opposite sign"));
}

TEST(Export, FixedMpsFitsNamesAndNumbersToItsFields) {
  // Both long names cut to 8 characters give "quantity". The first keeps that and the second
  // becomes "quanti_2", shortened further so that its number still fits. The coefficient loses
  // digits, whereas 100000000000000 has 15 characters but fits exactly as 1e+14.
  const std::string model =
      "Long\nmin 0.1234567890123x + quantity1 + quantity2;\ns.t.\nx + quantity1 > 2;\n"
      "quantity2 < 100000000000000;\nunrst x end\n";
  ConversionResult result = export_ok(model, ModelFormat::kFixedMps);
  // Names of at most 8 characters, numbered within them; numbers of at most 12.
  EXPECT_NE(result.text.find("*   quantity1  quantity\n*   quantity2  quanti_2\n"),
            std::string::npos)
      << result.text;
  EXPECT_NE(result.text.find("    x         obj       0.123456789    c1        1\n"),
            std::string::npos)
      << result.text;
  EXPECT_NE(result.text.find("    RHS       c2        1e+14\n"), std::string::npos) << result.text;
  EXPECT_NE(result.text.find(" FR BND       x\n"), std::string::npos) << result.text;
  EXPECT_TRUE(has_note(result, "rounded to fit"));
  EXPECT_TRUE(has_note(result, "2 names were changed"));
  // Every line but the comments within 61 columns; read as fixed MPS, the same model.
  for (const std::string& line : split_lines(result.text)) {
    if (line[0] != '*') {
      EXPECT_LE(line.size(), 61u) << line;
    }
  }
  LpModel back;
  import_ok(result.text, ModelFormat::kFixedMps, &back);
  EXPECT_EQ(back.var_count, 3);
  // Shortened names are not restored by the import, so the second variable keeps its cut name.
  EXPECT_EQ(back.var_name[2], "quantity");
  EXPECT_EQ(back.unrestricted_count, 1);
}

TEST(Export, LongRowsAreWrappedAndReadBack) {
  std::string terms;
  // Builds "1v1 - 2v2 - ... - 40v40", over 300 characters once written as LP, and uses it for both
  // the objective and the row so that wrapping is tested in each.
  for (int j = 1; j <= 40; ++j)
    terms += (j > 1 ? " - " : "") + std::to_string(j) + "v" + std::to_string(j);
  const std::string model = "Long\nmin " + terms + ";\ns.t.\n" + terms + " > -100;\nend\n";
  ConversionResult lp = export_ok(model, ModelFormat::kCplexLp);
  for (const std::string& line : split_lines(lp.text)) EXPECT_LE(line.size(), 80u) << line;
  LpModel back;
  import_ok(lp.text, ModelFormat::kCplexLp, &back);
  expect_same_model(read_lpx(model), back, false, "a long row");
}

TEST(Export, NumbersKeepTheirValueThroughEveryFormat) {
  const std::string lp =
      "Minimize\n obj: 1e-12 x + 1e20 y + 0.1 z\nSubject To\n c1: x + 3.000000000000001 y + "
      "2.5e-3 z >= 0.3333333333333333\nEnd\n";
  LpModel model;
  ConversionResult imported = import_ok(lp, ModelFormat::kCplexLp, &model);
  EXPECT_NE(imported.text.find("min 0.000000000001x + 100000000000000000000y + 0.1z;"),
            std::string::npos)
      << imported.text;
  const int m = model.constraint_count;
  // The tolerance is relative to the tiny value, about one part in 10^15; a looser one such as
  // 1e-12 would let a coefficient read as 0 pass.
  EXPECT_NEAR(model.matrix[m + 1][1], 1e-12, 1e-27);
  EXPECT_DOUBLE_EQ(model.matrix[m + 1][2], 1e20);
  EXPECT_DOUBLE_EQ(model.matrix[1][2], 3.000000000000001);
  EXPECT_DOUBLE_EQ(model.matrix[1][0], 0.3333333333333333);
  // Written as LP again, the shortest text of each value read.
  EXPECT_NE(export_ok(imported.text, ModelFormat::kCplexLp).text.find(" x + 1e+20 y + 0.1 z\n"),
            std::string::npos);
}

TEST(Export, RefusedModels) {
  ConversionResult bad = export_model_text("t\nmax x;\ns.t.\nx < ;\nend\n", ModelFormat::kCplexLp);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(describe_exchange_error(ModelFormat::kLpx, bad.error),
            "Error in model file, line 4: a number was expected after the relation");
  // This text has an objective and a row but no terms, so no variable comes out of it, and the
  // export must refuse it with a message.
  ConversionResult empty = export_model_text("t\nmax ;\ns.t.\n< 4;\nend\n", ModelFormat::kCplexLp);
  EXPECT_FALSE(empty.ok);
  EXPECT_NE(empty.error.message.find("no variable"), std::string::npos);
}

// The two entry points, one taking a parsed model and one taking text, must not drift apart.
TEST(Export, ModelAndModelTextGiveTheSameFile) {
  const LpModel model = read_lpx(kSample);
  for (ModelFormat format : {ModelFormat::kCplexLp, ModelFormat::kFreeMps}) {
    EXPECT_EQ(export_model(model, format).text, export_model_text(kSample, format).text);
  }
}

// The value counts only when `read` is true; refused tokens carry a 0 that is not compared.
struct NumberCase {
  const char* text;
  bool read;
  double value;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, ReadAsWritten) {
  const NumberCase& c = GetParam();
  // No case expects -7, so a parser that reports success without storing a value is caught.
  double value = -7.0;
  EXPECT_EQ(parse_number(c.text, value), c.read) << c.text;
  if (c.read) {
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// Overflow and underflow are treated differently: 1e-400 is read as 0, but 1e400 is refused, as is
// -1000e306, whose exponent alone would fit. Infinity is accepted as a word, while nan,
// hexadecimal and a decimal comma are not.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Numbers,
    ::testing::Values(
        NumberCase{"12", true, 12}, NumberCase{"-2.5", true, -2.5}, NumberCase{"+3", true, 3},
        NumberCase{".5", true, 0.5}, NumberCase{"5.", true, 5}, NumberCase{"1e5", true, 1e5},
        NumberCase{"1.5E-3", true, 1.5e-3}, NumberCase{"-1e+2", true, -100},
        NumberCase{"inf", true, HUGE_VAL}, NumberCase{"-Infinity", true, -HUGE_VAL},
        NumberCase{"1e-400", true, 0.0}, NumberCase{"0.0001e-320", true, 0.0},
        NumberCase{"1e400", false, 0}, NumberCase{"-1000e306", false, 0}, NumberCase{"", false, 0},
        NumberCase{".", false, 0}, NumberCase{"-", false, 0}, NumberCase{"1e", false, 0},
        NumberCase{"1e+", false, 0}, NumberCase{"--1", false, 0}, NumberCase{"1.2.3", false, 0},
        NumberCase{"1,5", false, 0}, NumberCase{"nan", false, 0}, NumberCase{"0x10", false, 0},
        NumberCase{"abc", false, 0}));

// The plain form spells out the zeros at any size, while the short form may use an exponent, so
// 1e-7 comes out as 0.0000001 from one and 1e-07 from the other. Negative zero loses its sign in
// both.
TEST(Numbers, WrittenWithoutAnExponentForTheModelFile) {
  EXPECT_EQ(plain_number(0.1), "0.1");
  EXPECT_EQ(plain_number(1e-7), "0.0000001");
  EXPECT_EQ(plain_number(1e21), "1000000000000000000000");
  EXPECT_EQ(plain_number(-0.0), "0");
  EXPECT_EQ(plain_number(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(short_number(1e-7), "1e-07");
  EXPECT_EQ(short_number(-0.0), "0");
  EXPECT_EQ(short_number(250.0), "250");
}

}  // namespace

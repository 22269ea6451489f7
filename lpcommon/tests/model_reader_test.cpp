// How the reader turns model text into an LpModel, quirks and refusals included.
#include "model_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LpModel read_ok(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead)
      << describe_model_error(error) << "\n--- text ---\n"
      << text;
  return model;
}

ModelError read_bad(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kBad) << text;
  return error;
}

std::string names(const LpModel& model) {
  std::string all;
  for (int j = 1; j <= model.var_count; ++j) all += (j > 1 ? "," : "") + model.var_name[j];
  return all;
}

TEST(ModelReader, ReadsTheSampleModelWithCrLfLineEnds) {
  LpModel model = read_ok(
      "Sample problem 1\r\nmax 3x1 + 2x2;\r\ns.t.\r\nx1 + x2 < 4;\r\nx1 + 3x2 < 6;\r\nend\r\n");
  EXPECT_EQ(model.title, "Sample");
  EXPECT_EQ(names(model), "x1,x2");
  ASSERT_EQ(model.constraint_count, 2);
  ASSERT_EQ(model.objective_count, 1);
  EXPECT_EQ(model.objective_kind[1], ObjectiveSense::kMaximise);
  EXPECT_EQ(model.relation[1], '<');
  EXPECT_EQ(model.matrix[1][0], 4.0);
  EXPECT_EQ(model.matrix[2][2], 3.0);
  EXPECT_EQ(model.matrix[3][1], 3.0);  // objective row after the constraints
  EXPECT_EQ(model.matrix[3][2], 2.0);
  EXPECT_EQ(model.matrix[3][0], 0.0);
  EXPECT_EQ(model.matrix.rows(), 4);
}

TEST(ModelReader, VariablesAreNumberedInOrderOfFirstMention) {
  LpModel model = read_ok("t\nmax 3x1 + 2x2;\ns.t.\nx1 + x3 < 4;\nend\n");
  EXPECT_EQ(names(model), "x1,x2,x3");
  EXPECT_EQ(model.matrix[2][3], 0.0);  // x3 has no objective coefficient
}

TEST(ModelReader, GubSectionFixesTheNumbering) {
  LpModel model = read_ok("t\ngub b a;\n c d ;\nmax a + 2c + d;\ns.t.\nb + d < 4;\nend\n");
  EXPECT_EQ(names(model), "b,a,c,d");
  EXPECT_EQ(model.matrix[2][2], 1.0);
  EXPECT_EQ(model.matrix[2][3], 2.0);
  EXPECT_EQ(model.matrix[1][1], 1.0);
  EXPECT_EQ(model.matrix[1][4], 1.0);
}

TEST(ModelReader, LaterCoefficientReplacesEarlier) {
  LpModel model = read_ok("t\nmax x1;\ns.t.\n2x1 + 3x1 < 4;\nend\n");
  EXPECT_EQ(model.matrix[1][1], 3.0);
}

TEST(ModelReader, KeywordCaseAndVariableCase) {
  LpModel model = read_ok("t\nMAX x1 + X1;\nMin x1;\nS.T. x1 < 4;\nx1 > 1 END\n");
  EXPECT_EQ(names(model), "x1,X1");
  EXPECT_EQ(model.objective_count, 2);
  EXPECT_EQ(model.objective_kind[2], ObjectiveSense::kMinimise);
  EXPECT_EQ(model.constraint_count, 2);  // the first constraint followed s.t. on its line
}

TEST(ModelReader, RestOfALineAfterSemicolonIsIgnored) {
  LpModel model = read_ok("t\nmax x1 + x2; comment\ns.t.\nx1 + x2 < 4; x1 > 1;\nend\n");
  EXPECT_EQ(model.constraint_count, 1);
}

TEST(ModelReader, LastConstraintWithoutSemicolonBeforeEnd) {
  LpModel model = read_ok("t\nmax x1;\ns.t.\nx1 < 4;\nx1 > 1\nend\n");
  EXPECT_EQ(model.constraint_count, 2);
  EXPECT_EQ(model.relation[2], '>');
}

struct NumberCase {
  const char* rhs;
  double value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.rhs; }

class RightHandSide : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RightHandSide, ReadsAsDefined) {
  LpModel model = read_ok(std::string("t\nmax x1;\ns.t.\nx1 < ") + GetParam().rhs + ";\nend\n");
  EXPECT_DOUBLE_EQ(model.matrix[1][0], GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Numbers, RightHandSide,
                         ::testing::Values(NumberCase{"-5", -5}, NumberCase{"- 5", -5},
                                           NumberCase{"1 5", 15}, NumberCase{"2.5", 2.5},
                                           NumberCase{"2 . 25", 2.25}, NumberCase{"+7", 7},
                                           NumberCase{"0", 0}));

TEST(ModelReader, LostWordAfterRightHandSide) {
  // "x9" after the right-hand side is lost; the next constraint starts at ">".
  LpModel model = read_ok("t\nmax x1;\ns.t.\nx1 < 4 x9 > 2;\nend\n");
  EXPECT_EQ(names(model), "x1");
  ASSERT_EQ(model.constraint_count, 2);
  EXPECT_EQ(model.relation[2], '>');
  EXPECT_EQ(model.matrix[2][0], 2.0);
  EXPECT_EQ(model.matrix[2][1], 0.0);
}

TEST(ModelReader, TwoCharacterRelationsReadInTheirEvidentSense) {
  LpModel model =
      read_ok("t\nmax x1;\ns.t.\nx1 <= 4;\nx1 =< 5;\nx1 >= 1;\nx1 => 2;\nx1 = 3;\nend\n");
  ASSERT_EQ(model.constraint_count, 5);
  const char expected[] = {0, '<', '<', '>', '>', '='};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(model.relation[i], expected[i]) << i;
  EXPECT_EQ(model.matrix[2][0], 5.0);
  EXPECT_EQ(model.matrix[4][0], 2.0);
}

TEST(ModelReader, UnrestrictedSection) {
  LpModel model = read_ok("t\nmax x1 + y;\ns.t.\nx1 + y < 4;\nunrst y nothere y END\n");
  ASSERT_EQ(model.unrestricted_count, 2);  // named twice, listed twice
  EXPECT_EQ(model.unrestricted[1], 2);
  EXPECT_EQ(model.unrestricted[2], 2);
  EXPECT_EQ(model.constraint_count, 1);
}

// The integer section after the constraints, before or after the unrestricted one: the model
// is "t / max x1 + x2 + y; / s.t. / x1 + x2 + y < 4;" followed by the case's lines. Lines that
// begin with a word "int" but are not a list of names closed by "end" read as constraints, as
// they always have.
struct IntegerCase {
  const char* after;         // the lines after the first constraint
  const char* integer;       // the integer variables, in list order
  const char* unrestricted;  // the unrestricted variables
  const char* variables;     // every variable
  int constraints;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.after << '"'; }

class IntegerSection : public ::testing::TestWithParam<IntegerCase> {};

std::string list_names(const LpModel& model, const std::vector<int>& list, int count) {
  std::string all;
  for (int f = 1; f <= count; ++f) all += (f > 1 ? "," : "") + model.var_name[list[f]];
  return all;
}

TEST_P(IntegerSection, ReadsAsListed) {
  const IntegerCase& c = GetParam();
  LpModel model = read_ok(std::string("t\nmax x1 + x2 + y;\ns.t.\nx1 + x2 + y < 4;\n") + c.after);
  EXPECT_EQ(list_names(model, model.integer, model.integer_count), c.integer);
  EXPECT_EQ(list_names(model, model.unrestricted, model.unrestricted_count), c.unrestricted);
  EXPECT_EQ(names(model), c.variables);
  EXPECT_EQ(model.constraint_count, c.constraints);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, IntegerSection,
    ::testing::Values(
        IntegerCase{"int x1 end\n", "x1", "", "x1,x2,y", 1},
        IntegerCase{"INT x2 x1 END\r\n", "x2,x1", "", "x1,x2,y", 1},
        IntegerCase{"Int x1\r\n  x2\tEnd\r\n", "x1,x2", "", "x1,x2,y", 1},
        // names that are no variables are ignored, a name given twice is listed once
        IntegerCase{"int x1 nothere x1 X1 end\n", "x1", "", "x1,x2,y", 1},
        IntegerCase{"int end\n", "", "", "x1,x2,y", 1},
        // before and after the unrestricted section, and two integer sections
        IntegerCase{"int x1 end\nunrst y end\n", "x1", "y", "x1,x2,y", 1},
        IntegerCase{"int x1 end unrstxyz y end\n", "x1", "y", "x1,x2,y", 1},
        IntegerCase{"unrst y end\nint y x1 end\n", "y,x1", "y", "x1,x2,y", 1},
        IntegerCase{"int x1 end\nint x2 end\nend\n", "x1,x2", "", "x1,x2,y", 1},
        IntegerCase{"x1 > 1;\nint x2 end\n", "x2", "", "x1,x2,y", 2},
        // after the closing word nothing is read: a second unrestricted section, a constraint
        IntegerCase{"unrst y end\nunrst x1 end\n", "", "y", "x1,x2,y", 1},
        IntegerCase{"int x1 end\nunrst y end\nunrst x2 end\n", "x1", "y", "x1,x2,y", 1},
        IntegerCase{"int x1 end\nx2 > 1;\nend\n", "x1", "", "x1,x2,y", 1},
        // variables whose names begin with "int" stay variables
        IntegerCase{"int1 + x1 < 3;\nend\n", "", "", "x1,x2,y,int1", 2},
        IntegerCase{"integer + x1 < 3;\nend\n", "", "", "x1,x2,y,integer", 2},
        IntegerCase{"int + x1 < 3;\nend\n", "", "", "x1,x2,y,int", 2},
        IntegerCase{"int x1 < 3;\nend\n", "", "", "x1,x2,y,int", 2},
        IntegerCase{"INT x1 > 1;\nint x2 end\n", "x2", "", "x1,x2,y,INT", 2},
        IntegerCase{"int 2x1 < 3;\nend\n", "", "", "x1,x2,y,int", 2},
        IntegerCase{"int.a + x1 < 3;\nend\n", "", "", "x1,x2,y,int.a", 2},
        // a word beginning with "unrst" opens the unrestricted section there, as ever
        IntegerCase{"int x1 unrst y end\n", "", "y", "x1,x2,y,int", 1},
        // a last constraint without ";": the word after it is lost, as any word there
        IntegerCase{"x1 > 1 int\nx2 > 0 end\n", "", "", "x1,x2,y", 3}));

TEST(ModelReader, ConstraintSectionEndsAtEndInAnyCase) {
  LpModel model = read_ok("t\nmax x1;\ns.t.\nx1 < 4;\nEND\nx1 > 9;\n");
  EXPECT_EQ(model.constraint_count, 1);
  model = read_ok("t\nmax x1;\ns.t.\nx1 < 4;\nEnd of the model\n");
  EXPECT_EQ(model.constraint_count, 1);
}

TEST(ModelReader, ConstraintLineStartingWithEIsAConstraint) {
  LpModel model = read_ok("t\nmax eggs + milk;\ns.t.\nmilk < 4;\neggs + milk > 2;\nend\n");
  ASSERT_EQ(model.constraint_count, 2);
  EXPECT_EQ(model.relation[2], '>');
  EXPECT_EQ(model.matrix[2][1], 1.0);
}

TEST(ModelReader, TitleSkipsLeadingBlankLines) {
  LpModel model =
      read_ok("\r\n\r\n  Long_title_of_thirty_characters x\r\nmax x;\r\ns.t. x < 1;\r\nend");
  EXPECT_EQ(model.title, "Long_title_of_thirty_characters");  // kept whole
}

TEST(ModelReader, TabsAfterNamesAreBlanks) {
  LpModel model = read_ok("t\nmax\tx1\t+\tx2;\ns.t.\nx1\t+ x2\t<\t4;\nend\n");
  EXPECT_EQ(names(model), "x1,x2");
  EXPECT_EQ(model.matrix[1][0], 4.0);
}

TEST(ModelReader, MissingFile) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model("/nonexistent/model.lpx", model, error), ModelRead::kNoFile);
  EXPECT_EQ(read_model("/tmp", model, error), ModelRead::kNoFile);
}

// A model whose matrix would not fit is refused once it is read, before the
// matrix is made; the rows are read term by term, so a row that names only a
// variable far to the right costs one term, not a row of the matrix.
TEST(ModelReader, AMatrixTooLargeIsRefusedBeforeItIsMade) {
  std::string text = "Wide\nmax x1;\ns.t.\n";
  for (int i = 1; i <= 9000; ++i) text += "x" + std::to_string(i) + " < 1;\n";
  text += "end\n";
  LpModel model;
  ModelError error;
  ASSERT_EQ(read_model_text(text, model, error), ModelRead::kTooLarge);
  EXPECT_NE(error.message.find("too large to hold: its matrix would have 9002 rows and 9001 "
                               "columns"),
            std::string::npos)
      << error.message;
  EXPECT_EQ(model.var_count, 0);  // untouched
}

// An endless input (a device) is read up to the size a model file may have, never to the end
// of memory.
TEST(ModelReader, AFileLargerThanAModelIsRefused) {
  LpModel model;
  ModelError error;
  ASSERT_EQ(read_model("/dev/zero", model, error), ModelRead::kTooLarge);
  EXPECT_NE(error.message.find("larger than 64 MB"), std::string::npos) << error.message;
}

struct BadCase {
  const char* text;
  int line;
  const char* message_part;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Refused : public ::testing::TestWithParam<BadCase> {};

TEST_P(Refused, NamesTheLineAndTheFault) {
  ModelError error = read_bad(GetParam().text);
  EXPECT_EQ(error.line, GetParam().line) << error.message;
  EXPECT_NE(error.message.find(GetParam().message_part), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, Refused,
    ::testing::Values(BadCase{"", 1, "ends before \"s.t.\""},
                      BadCase{"t\nmax x1 + x2;\n", 3, "ends before \"s.t.\""},
                      BadCase{"t\nmax x1 + x2", 2, "ends before \"s.t.\""},
                      BadCase{"t\nmax x1;\ns.t.\nx1 < 4;\n", 5, "ends before \"end\""},
                      BadCase{"t\nmax x1;\ns.t.\nx1 < 4", 4, "ends before \"end\""},
                      BadCase{"t\nmax x1;\ns.t.\nx1 + x2", 4, "ends before \"end\""},
                      BadCase{"t\nmax x1;\ns.t.\nx1 < 4;\nunrst x1\n", 6, "ends before \"end\""},
                      BadCase{"t\nmax x1 * x2;\ns.t.\nx1 < 4;\nend\n", 2, "'*'"},
                      BadCase{"t\nmax x1;\ns.t.\nx1 + (x2) < 4;\nend\n", 4, "'('"},
                      BadCase{"t\nmaximise x1;\ns.t.\nx1 < 4;\nend\n", 2, "\"maximise\""},
                      BadCase{"t\nmax x1;\nfoo x1;\ns.t.\nx1 < 4;\nend\n", 3, "\"foo\""},
                      BadCase{"t\ns.t.\nx1 < 4;\nend\n", 2, "no objective row"},
                      BadCase{"t\nmax x1;\ns.t.\nend\n", 4, "no constraint"},
                      BadCase{"t\nmax x1;\ns.t.\nx1 < ;\nend\n", 4, "number was expected"},
                      BadCase{"t\ngub x1 - x2;\nmax x1;\ns.t.\nx1 < 4;\nend\n", 2, "gub"},
                      BadCase{"t\nmax x1;\ns.t.\nx1 < 4;\nunrst x1 ; end\n", 5, "';'"},
                      // A number with no variable after it, in an objective row and in a
                      // constraint, also when the row goes on over the next line.
                      BadCase{"t\nmax 3x1 + 2x2 + 5;\ns.t.\nx1 < 4;\nend\n", 2, "variable name"},
                      BadCase{"t\nmax x1\n + 5\n;\ns.t.\nx1 < 4;\nend\n", 3, "variable name"},
                      BadCase{"t\nmax x1;\ns.t.\nx1 < 4;\n3 + x1 < 4;\nend\n", 5, "variable name"},
                      BadCase{"t\nmax x1;\ns.t.\nx1 - 2.5 > 1;\nend\n", 4, "variable name"}));

TEST(ModelReader, NeverReadsPastTheTextOnAnyPrefix) {
  const std::string full =
      "Model\r\ngub a b;\r\nmax 3a + 2b - 1.5c;\r\nmin a;\r\ns.t. a + b < 4;\r\n"
      "2a - c > -1 ;\r\n a + b + c = 3;\r\nunrst c end\r\n";
  for (size_t length = 0; length <= full.size(); ++length) {
    LpModel model;
    ModelError error;
    const ModelRead status = read_model_text(full.substr(0, length), model, error);
    EXPECT_TRUE(status == ModelRead::kRead || status == ModelRead::kBad) << length;
  }
  LpModel model = read_ok(full);
  EXPECT_EQ(model.unrestricted_count, 1);
  EXPECT_EQ(model.constraint_count, 3);
}

}  // namespace

namespace {

// Tables below, at and above one huge page (2 MB), whose cells are placed
// differently: every cell starts at 0, holds what is written to it, and
// survives a copy, an assignment and a resize to a larger and a smaller size.
TEST(ModelTable, EverySizeHoldsItsCellsThroughCopiesAndResizes) {
  struct Shape {
    int rows, columns;
  };
  const Shape shapes[] = {{3, 4}, {511, 512}, {512, 512}, {701, 1001}, {1050, 1027}};
  auto value = [](int i, int j, double offset) { return offset + i * 3.0 + j * 0.5; };
  auto fill = [&](Table& table, double offset) {
    for (int i = 0; i < table.rows(); ++i) {
      for (int j = 0; j < table.columns(); ++j) table[i][j] = value(i, j, offset);
    }
  };
  // Whether every cell is value(i, j, offset), or 0 when `zero`.
  auto holds = [&](const Table& table, double offset, bool zero = false) {
    for (int i = 0; i < table.rows(); ++i) {
      for (int j = 0; j < table.columns(); ++j) {
        if (table[i][j] != (zero ? 0.0 : value(i, j, offset))) return false;
      }
    }
    return true;
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.rows) + "x" + std::to_string(shape.columns));
    Table table(shape.rows, shape.columns);
    EXPECT_TRUE(holds(table, 0.0, true));
    fill(table, 7.0);
    Table copy(table);
    EXPECT_TRUE(holds(copy, 7.0));
    Table assigned;
    assigned = copy;
    EXPECT_TRUE(holds(assigned, 7.0));
    table.resize(shape.rows + 40, shape.columns + 3);
    EXPECT_TRUE(holds(table, 0.0, true));
    fill(table, -2.0);
    EXPECT_TRUE(holds(table, -2.0));
    EXPECT_TRUE(holds(copy, 7.0));
    table.resize(shape.rows / 2 + 1, shape.columns);
    EXPECT_TRUE(holds(table, 0.0, true));
  }
}

}  // namespace

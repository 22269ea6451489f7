// The model text file: text fields, line ends, and the split into the three boxes.

#include "model_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Found by argument-dependent lookup, so beside the type, not in the unnamed namespace.
bool operator==(const ModelPieces& a, const ModelPieces& b) {
  return a.title == b.title && a.objective == b.objective && a.constraints == b.constraints;
}

void PrintTo(const ModelPieces& p, std::ostream* out) {
  *out << "{" << testing::PrintToString(p.title) << ", " << testing::PrintToString(p.objective)
       << ", " << testing::PrintToString(p.constraints) << "}";
}

namespace {

using Lines = std::vector<std::string>;

TEST(TextField, SplitsAtEveryDelimiter) {
  const std::string text = "a;b;;c";
  EXPECT_EQ(text_field(text, 0, ";"), "a");
  EXPECT_EQ(text_field(text, 1, ";"), "b");
  EXPECT_EQ(text_field(text, 2, ";"), "");
  EXPECT_EQ(text_field(text, 3, ";"), "c");
  EXPECT_EQ(text_field(text, 4, ";"), "");
  EXPECT_EQ(split_fields(text, ";").size(), 4u);
  EXPECT_EQ(split_fields(";", ";"), (Lines{"", ""}));
}

TEST(TextField, IgnoresCase) {
  EXPECT_EQ(text_field("max x\r\nS.T.x<1", 1, "s.t."), "x<1");
  EXPECT_EQ(text_field("max x\r\ns.T.x<1", 0, "s.t."), "max x\r\n");
}

TEST(TextField, EmptyTextGivesEmptyText) {
  EXPECT_EQ(text_field("", 0, ";"), "");
  EXPECT_EQ(text_field("", 1, ";"), "");
}

struct LineCase {
  const char* text;
  Lines lines;
  const char* joined;
};

class LineEnds : public testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, EndAtCrLfCrAndLf) {
  EXPECT_EQ(split_lines(GetParam().text), GetParam().lines);
  EXPECT_EQ(join_lines_crlf(GetParam().text), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Table, LineEnds,
                         testing::Values(LineCase{"", {}, ""}, LineCase{"a", {"a"}, "a"},
                                         LineCase{"a\r\nb\r\n", {"a", "b"}, "a\r\nb"},
                                         LineCase{"a\r\nb", {"a", "b"}, "a\r\nb"},
                                         LineCase{"a\nb\n", {"a", "b"}, "a\r\nb"},
                                         LineCase{"a\rb\r", {"a", "b"}, "a\r\nb"},
                                         LineCase{"a\r\n\r\n", {"a", ""}, "a\r\n"},
                                         LineCase{"\r\n", {""}, ""},
                                         LineCase{"a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb"},
                                         LineCase{"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb"},
                                         LineCase{"a\n\nb", {"a", "", "b"}, "a\r\n\r\nb"}));

struct SplitCase {
  const char* text;
  ModelPieces boxes;
};

class SplitModel : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitModel, FillsTheThreeBoxes) {
  EXPECT_EQ(split_model_pieces(GetParam().text), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitModel,
    testing::Values(
        SplitCase{"T\r\nmax 3x1+2x2\r\ns.t.x1+x2<4;\r\nend", {"T", "max 3x1+2x2", "x1+x2<4;"}},
        SplitCase{"T\r\nmax 3x1+2x2\r\nS.T.x1+x2<4;\r\nend", {"T", "max 3x1+2x2", "x1+x2<4;"}},
        SplitCase{"T\r\nmax 3x1+2x2\r\ns.T.x1+x2<4;\r\nEND", {"T", "max 3x1+2x2", "x1+x2<4;"}},
        SplitCase{"T\r\nmax x\r\nmin y\r\ns.t.\r\nx+y<4;\r\nx>1;\r\nend",
                  {"T", "max x\r\nmin y", "\r\nx+y<4;\r\nx>1;"}},
        // a one-line file fills the title box only
        SplitCase{"Only a title", {"Only a title", "", ""}}, SplitCase{"", {"", "", ""}},
        // no "s.t.": the objective box takes everything after the title line
        SplitCase{"T\r\nmax x\r\nx<4;", {"T", "max x\r\nx<4;", ""}},
        // only one line end is taken off on each side of the objective
        SplitCase{"T\r\n\r\nmax x\r\n\r\ns.t.x<1;\r\nend", {"T", "\r\nmax x\r\n", "x<1;"}},
        // a closing "end" is taken off with the line end before it, once
        SplitCase{"T\r\nmax x\r\ns.t.x<1;\r\nend\r\nend", {"T", "max x", "x<1;\r\nend"}},
        SplitCase{"T\r\nmax x\r\ns.t.x<1;\r\nxend", {"T", "max x", "x<1;\r\nx"}},
        // a second "s.t." stays in the constraints box
        SplitCase{"T\r\nmax x\r\ns.t.s.t.\r\nx<1;\r\nend", {"T", "max x", "s.t.\r\nx<1;"}}));

TEST(ComposeModel, WritesFourLines) {
  EXPECT_EQ(compose_model_text({"T", "max 3x1+2x2", "x1+x2<4;"}),
            "T\r\nmax 3x1+2x2\r\ns.t.x1+x2<4;\r\nend");
}

class RoundTrip : public testing::TestWithParam<ModelPieces> {};

TEST_P(RoundTrip, SplitGivesBackTheBoxes) {
  const std::string file = compose_model_text(GetParam()) + kLineEnd;
  EXPECT_EQ(split_model_pieces(join_lines_crlf(file)), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, RoundTrip,
                         testing::Values(ModelPieces{"T", "max 3x1+2x2", "x1+x2<4;"},
                                         ModelPieces{"Sample problem 1", "max 3x1 + 2x2",
                                                     "x1 + x2 < 4;\r\nx1 + 3x2 < 6;"},
                                         ModelPieces{"", "", ""},
                                         ModelPieces{"T", "\r\nmax x\r\n", "\r\nx<1;\r\n"},
                                         ModelPieces{"T", "max x", "x<1;\r\nend"},
                                         ModelPieces{"T", "max x", "x<1;\r\nunrst x"},
                                         ModelPieces{"T", "max x", "s.t.x<1;\r\ns.t."}));

// Model files as an import writes them, and what the boxes hold of them.
class ModelFilePieces : public testing::TestWithParam<SplitCase> {};

TEST_P(ModelFilePieces, ComposeGivesTheModelBack) {
  const ModelPieces boxes = model_file_pieces(GetParam().text);
  EXPECT_EQ(boxes, GetParam().boxes);
  // What a run hands to a solver holds the same rows, a ";" closing the objective once.
  EXPECT_EQ(model_file_pieces(compose_model_file(boxes)), boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelFilePieces,
    testing::Values(SplitCase{"T\r\nmax 3x + 2y;\r\ns.t.\r\nx + y < 4;\r\nx < 3;\r\nend\r\n",
                              {"T", "max 3x + 2y", "x + y < 4;\r\nx < 3;"}},
                    SplitCase{"Free\r\nmax 2y - x;\r\ns.t.\r\nx + y < 4;\r\nunrst x end\r\n",
                              {"Free", "max 2y - x", "x + y < 4;\r\nunrst x"}},
                    // only the ";" that closes the last objective row goes
                    SplitCase{"Two\r\nmax x1 + x2;\r\nmin x1;\r\ns.t.\r\nx1 < 4;\r\nend\r\n",
                              {"Two", "max x1 + x2;\r\nmin x1", "x1 < 4;"}},
                    // as a run composes it: a blank after "s.t.", " end" on a line of its own
                    SplitCase{"T\r\nmax x;\r\ns.t. x < 1;\r\n end\r\n", {"T", "max x", "x < 1;"}},
                    SplitCase{"T\nmax x;\ns.t.\nx < 1;\nend", {"T", "max x", "x < 1;"}}));

struct PlaceCase {
  int model_line;
  const char* place;  // describe_box_line of the line's place
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << "line " << c.model_line; }

class ModelLinePlace : public testing::TestWithParam<PlaceCase> {};

// The model file of a run from boxes of one, two and three lines:
//   1 T / 2 max 3x1 / 3  + 2x2; / 4 s.t. x1 < 4; / 5 x2 < 3; / 6 x1 + x2 < 5; / 7  end
TEST_P(ModelLinePlace, NamesTheBoxAndItsLine) {
  const ModelPieces boxes{"T", "max 3x1\r\n + 2x2", "x1 < 4;\r\nx2 < 3;\r\nx1 + x2 < 5;"};
  const std::vector<std::string> file = split_lines(compose_model_file(boxes));
  ASSERT_EQ(file.size(), 7u);
  EXPECT_EQ(describe_box_line(box_line_of(boxes, GetParam().model_line)), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelLinePlace,
    testing::Values(PlaceCase{1, "title, line 1"}, PlaceCase{2, "objective function(s), line 1"},
                    PlaceCase{3, "objective function(s), line 2"},
                    PlaceCase{4, "constraints, line 1"}, PlaceCase{5, "constraints, line 2"},
                    PlaceCase{6, "constraints, line 3"}, PlaceCase{7, "constraints, after line 3"},
                    PlaceCase{8, ""}, PlaceCase{0, ""}));

TEST(ModelLinePlace, CountsBareLineEndsAsTheReaderDoes) {
  const ModelPieces boxes{"T", "max x1\r+ x2\n+ x3", "x1 < 4;"};
  EXPECT_EQ(describe_box_line(box_line_of(boxes, 4)), "objective function(s), line 3");
  EXPECT_EQ(describe_box_line(box_line_of(boxes, 5)), "constraints, line 1");
  // An empty box is one line.
  const ModelPieces empty{"T", "", ""};
  EXPECT_EQ(describe_box_line(box_line_of(empty, 3)), "constraints, line 1");
}

// The constraint keyword typed as the first word of the constraints box, which the run writes
// itself.
TEST(LeadingKeyword, MarksTheFirstWordWhenItBeginsWithST) {
  struct Case {
    const char* box;
    bool marked;
    std::size_t begin, end;
  };
  const Case cases[] = {{"s.t. x1 + x2 < 4;", true, 0, 4},
                        {"  S.T.x1 < 4;", true, 2, 8},
                        {"\r\ns.t\r\nx1 < 4;", true, 2, 5},
                        {"s.t.,x1 < 4;", true, 0, 7},
                        {"st x1 < 4;", false, 0, 0},
                        {"s. t. x1 < 4;", false, 0, 0},
                        {"x1 < 4;\r\ns.t. x2 < 3;", false, 0, 0},
                        {"", false, 0, 0}};
  for (const Case& c : cases) {
    const std::optional<CheckMark> mark = leading_keyword_mark(c.box);
    EXPECT_EQ(mark.has_value(), c.marked) << c.box;
    if (!mark || !c.marked) continue;
    EXPECT_EQ(mark->begin, c.begin) << c.box;
    EXPECT_EQ(mark->end, c.end) << c.box;
    EXPECT_EQ(mark->points, 1);
  }
}

TEST(ObjectiveRows, NamedAsGoalmexNumbersThem) {
  EXPECT_EQ(objective_row_names(" max 3x1 +\r\n 2x2 ;\r\n;  min\tx1;  "),
            (std::vector<std::string>{"z 1: max 3x1 + 2x2", "z 2: min x1"}));
  EXPECT_EQ(objective_row_names("max 4x1 + 3x2 + 2x3 + x4 + x5"),
            (std::vector<std::string>{"z 1: max 4x1 + 3x2 + 2x3 + x4..."}));
  EXPECT_TRUE(objective_row_names(" \r\n ; ").empty());
  EXPECT_EQ(objective_rows("max x1;max x2").size(), 2u);
}

}  // namespace

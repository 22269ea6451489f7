// What the picture window draws against what the programs report: the last
// basic solution of the simplex path is the x of tabmex, tabmex2, revmex and
// revmex2, and the objective space holds the points, the ideal and worst
// values and the best compromise of duomex's report, for the same model file.
#include "picture_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "decision_polytope.h"
#include "decision_space.h"
#include "model_reader.h"
#include "objective_space.h"
#include "simplex_path.h"
#include "test_support.h"

namespace {

// The four simplex methods and the programs that run them.
struct SimplexProgram {
  SolutionMethod method;
  const char* program;
};
const SimplexProgram kSimplexPrograms[] = {{SolutionMethod::kTableauBigM, "tabmex"},
                                           {SolutionMethod::kTableauTwoPhase, "tabmex2"},
                                           {SolutionMethod::kRevisedBigM, "revmex"},
                                           {SolutionMethod::kRevisedTwoPhase, "revmex2"}};

LpModel model_of(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  return model;
}

// Runs `program` of the build on `text` written as a model file; the results file's text.
std::string run_program(const std::string& program, const std::string& text) {
  const std::string model_path = test_temp_path(program + ".model.lpx");
  const std::string results_path = test_temp_path(program + ".answer.lpx");
  std::ofstream(model_path, std::ios::binary) << text;
  std::remove(results_path.c_str());
  const std::string command = std::string(ORDAMEX_PROGRAM_DIR) + "/" + program + " '" + model_path +
                              "' '" + results_path + "' 0 >/dev/null 2>&1 </dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const std::string report = read_file(results_path);
  std::remove(model_path.c_str());
  std::remove(results_path.c_str());
  return report;
}

// A line of a report: its label (e.g. "E  3") and the numbers after it.
struct ReportRow {
  std::string label;
  std::vector<double> numbers;
  double operator[](size_t i) const { return numbers[i]; }
  size_t size() const { return numbers.size(); }
};

// The lines of `report` below `heading` that begin with `label`, until the
// first line that does not.
std::vector<ReportRow> report_rows(const std::string& report, const std::string& heading,
                                   const std::regex& label) {
  std::vector<ReportRow> rows;
  const size_t start = report.find(heading);
  if (start == std::string::npos) return rows;
  std::istringstream lines(report.substr(start));
  std::string line;
  std::getline(lines, line);
  bool begun = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (!std::regex_search(line, match, label)) {
      if (begun) break;
      continue;
    }
    begun = true;
    std::istringstream numbers(match.suffix().str());
    ReportRow row{match.str(), {}};
    double value = 0.0;
    while (numbers >> value) row.numbers.push_back(value);
    rows.push_back(row);
  }
  return rows;
}

struct PathCase {
  const char* name;
  const char* text;
  bool starts_outside;  // the origin breaks a ">" or "=" row
};

const PathCase kPathCases[] = {
    {"textbook", "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n", false},
    {"greater_rows", "Diet\nmin 2x1 + 3x2;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 > 6;\nx1 < 5;\nend\n",
     true},
    {"equality_row", "Equal\nmax x1 + x2;\ns.t.\nx1 - x2 = 1;\nx1 + x2 < 5;\nend\n", true},
    {"free_variable", "Free\nmax 2y - x;\ns.t.\nx + y < 4;\ny - x < 6;\ny < 3;\nunrst x end\n",
     false},
    {"three_variables",
     "Three\nmax 2x1 + 3x2 + x3;\ns.t.\nx1 + x2 + x3 < 4;\nx1 + 3x2 < 6;\nx3 < 3;\nend\n", false},
    {"three_variables_greater_rows",
     "Cover\nmin x1 + 2x2 + 3x3;\ns.t.\nx1 + x2 + x3 > 2;\nx1 < 1;\nx2 - x3 = 0;\nend\n", true},
    // Five planes meet at the origin, four at the optimum.
    {"three_variables_degenerate",
     "Pyramid\nmax 0x1 + 0x2 + x3;\ns.t.\n-2x1 + x3 < 0;\n-2x2 + x3 < 0;\n2x1 + x3 < 2;\n"
     "2x2 + x3 < 2;\nend\n",
     false},
    {"three_variables_free",
     "Prism\nmax - x1 + x2 + 2x3;\ns.t.\nx1 < 2;\nx1 > -1;\nx2 + x3 < 2;\nunrst x1 end\n", false},
};

class SimplexPathEnd : public ::testing::TestWithParam<PathCase> {};

// For each of the four methods: the path ends where the program's report
// says, every step's marked cell holds its pivot element, and a path that
// starts outside the region (Big-M, phase 1) starts hollow.
TEST_P(SimplexPathEnd, LastPointIsTheReportedSolution) {
  const std::string text = GetParam().text;
  const LpModel model = model_of(text);
  DecisionSpace space;
  DecisionPolytope polytope;
  std::string refusal;
  const bool solid = model.var_count == 3;
  ASSERT_TRUE(solid ? build_decision_polytope(model, polytope, refusal)
                    : build_decision_space(model, space, refusal))
      << refusal;
  // In the plane or the polytope, by the model's size.
  auto feasible = [&](const std::vector<double>& x) {
    return solid ? is_feasible(polytope, Point3{x[1], x[2], x[3]})
                 : is_feasible(space, Point2{x[1], x[2]});
  };
  for (const SimplexProgram& simplex : kSimplexPrograms) {
    SCOPED_TRACE(simplex.program);
    SimplexPath path;
    ASSERT_TRUE(trace_simplex_path(model, simplex.method, path, refusal)) << refusal;
    ASSERT_EQ(path.outcome, SolveOutcome::kOptimal);
    ASSERT_FALSE(path.steps.empty());

    const std::string report = run_program(simplex.program, text);
    const std::vector<ReportRow> values =
        report_rows(report, "value  reduced cost", std::regex("^    [A-Za-z][^ ]*"));
    ASSERT_EQ(values.size(), static_cast<size_t>(model.var_count)) << report;
    const PathStep& last = path.steps.back();
    for (int j = 1; j <= model.var_count; ++j) {
      EXPECT_NEAR(last.x[j], values[j - 1][0], 5e-5) << "x" << j;
    }
    EXPECT_TRUE(feasible(last.x));
    EXPECT_TRUE(last.pivot_note.empty());
    if (solid) {
      // The path ends at a corner of the polytope where its optimum is.
      const Point3 end{last.x[1], last.x[2], last.x[3]};
      EXPECT_TRUE(std::any_of(polytope.corners.begin(), polytope.corners.end(),
                              [end](const SolidCorner& c) { return same_point(c.at, end); }));
      EXPECT_NEAR(polytope.objectives[0].value_at(end), polytope.objectives[0].value, 1e-9);
    }

    for (size_t k = 0; k + 1 < path.steps.size(); ++k) {
      const StepTable& table = path.steps[k].table;
      if (path.steps[k].pivot_note.empty()) continue;  // a change of phase, no pivot
      ASSERT_GE(table.entering_column, 0);
      ASSERT_GE(table.leaving_row, 1);
      EXPECT_GT(path.steps[k].pivot_element, 0.0);
      EXPECT_DOUBLE_EQ(table.cells[table.leaving_row][table.entering_column],
                       path.steps[k].pivot_element)
          << "step " << k;
    }
    const PathStep& first = path.steps.front();
    EXPECT_EQ(feasible(first.x) && !first.artificial_positive, !GetParam().starts_outside);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, SimplexPathEnd, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The multi-objective methods have no simplex path to draw.
TEST(SimplexPathRefusal, MultiObjectiveMethodsDrawNoPath) {
  const LpModel model = model_of(kPathCases[0].text);
  for (SolutionMethod method : {SolutionMethod::kBicriteria, SolutionMethod::kGoalAttainment}) {
    SCOPED_TRACE(solution_method_name(method));
    SimplexPath path;
    std::string refusal;
    EXPECT_FALSE(trace_simplex_path(model, method, path, refusal));
    EXPECT_EQ(refusal, "The simplex path is drawn for the four simplex methods only.");
    EXPECT_TRUE(path.steps.empty());
  }
}

// The revised method's pane: basis inverse, prices and reduced costs, the
// entering column in basis terms beside it.
TEST(SimplexPathPane, RevisedStepsShowPricesReducedCostsAndPivotColumn) {
  const LpModel model = model_of(kPathCases[0].text);
  SimplexPath path;
  std::string refusal;
  ASSERT_TRUE(trace_simplex_path(model, SolutionMethod::kRevisedBigM, path, refusal));
  ASSERT_EQ(path.steps.size(), 3u);  // the slack basis, then two pivots
  const StepTable& start = path.steps[0].table;
  EXPECT_EQ(start.row_heads.size(), 4u);
  EXPECT_EQ(start.column_heads.front(), "value");
  EXPECT_EQ(start.column_heads.back(), "y x2");
  ASSERT_EQ(start.reduced_costs.size(), 2u);
  EXPECT_EQ(start.reduced_heads[start.entering_reduced], "x2");
  EXPECT_EQ(start.leaving_row, 2);
  EXPECT_EQ(path.steps[0].pivot_element, 2.0);
  // At the optimum (2, 6): prices 0, 1.5, 1 and z = 36.
  const StepTable& end = path.steps.back().table;
  EXPECT_NEAR(end.cells[0][0], 36.0, 1e-12);
  EXPECT_NEAR(end.cells[0][2], 1.5, 1e-12);
  EXPECT_NEAR(end.cells[0][3], 1.0, 1e-12);
  EXPECT_EQ(end.entering_column, -1);
}

struct ObjectiveCase {
  const char* name;
  std::string path;
};

const ObjectiveCase kObjectiveCases[] = {
    {"several_points", fixture_model(BICRITERIA_TESTDATA, "several_points")},
    {"min_objective", fixture_model(BICRITERIA_TESTDATA, "min_objective")},
    {"free_variable", fixture_model(BICRITERIA_TESTDATA, "free_variable")},
    {"example", std::string(ORDAMEX_EXAMPLES_DIR) + "/two_objectives.lpx"},
};

class ObjectiveSpacePoints : public ::testing::TestWithParam<ObjectiveCase> {};

TEST_P(ObjectiveSpacePoints, EqualDuomexReport) {
  const std::string text = read_file(GetParam().path);
  ASSERT_FALSE(text.empty()) << GetParam().path;
  const LpModel model = model_of(text);
  ObjectiveSpace space;
  std::string refusal;
  ASSERT_TRUE(compute_objective_space(model, space, refusal)) << refusal;
  ASSERT_EQ(space.outcome, SolveOutcome::kOptimal);

  const std::string report = run_program("duomex", text);
  const std::vector<ReportRow> points =
      report_rows(report, "* nondominated solutions *", std::regex("^    E *[0-9]+"));
  ASSERT_EQ(points.size(), space.points.size()) << report;
  for (size_t k = 0; k < points.size(); ++k) {
    const ReportRow& row = points[k];
    ASSERT_GE(row.size(), 2u);
    EXPECT_NEAR(space.points[k].z1, row[row.size() - 2], 5e-5) << "E" << k + 1;
    EXPECT_NEAR(space.points[k].z2, row[row.size() - 1], 5e-5) << "E" << k + 1;
  }
  const std::vector<ReportRow> ideals =
      report_rows(report, "negative ideal and positive ideal", std::regex("^    Z *[0-9]+"));
  ASSERT_EQ(ideals.size(), 2u) << report;
  for (int d = 0; d < 2; ++d) {
    EXPECT_NEAR(space.worst[d], ideals[d][0], 5e-5);
    EXPECT_NEAR(space.ideal[d], ideals[d][1], 5e-5);
  }
  const std::vector<ReportRow> best =
      report_rows(report, "* objective functions *", std::regex("^    Z *[0-9]+"));
  ASSERT_EQ(best.size(), 2u) << report;
  EXPECT_NEAR(space.points[space.best_compromise].z1, best[0][0], 5e-5);
  EXPECT_NEAR(space.points[space.best_compromise].z2, best[1][0], 5e-5);
  // Each metric's compromise is its smallest distance in the report's table.
  const std::vector<ReportRow> metrics =
      report_rows(report, "* Lp-metric for the nondominated", std::regex("^    E *[0-9]+"));
  ASSERT_EQ(metrics.size(), space.points.size());
  for (int metric = 0; metric < 3; ++metric) {
    double smallest = metrics[0][metric];
    double chosen = -1.0;
    for (const ReportRow& row : metrics) {
      smallest = std::min(smallest, row[metric]);
      if (std::stoi(row.label.substr(5)) == space.best_by_metric[metric] + 1) chosen = row[metric];
    }
    EXPECT_NEAR(chosen, smallest, 5e-5) << "metric " << metric;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, ObjectiveSpacePoints, ::testing::ValuesIn(kObjectiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectiveSpacePoints, RefusesAModelWithoutTwoObjectives) {
  ObjectiveSpace space;
  std::string refusal;
  EXPECT_FALSE(compute_objective_space(model_of(kPathCases[0].text), space, refusal));
  EXPECT_NE(refusal.find("two objective rows"), std::string::npos);
}

// The picture of a model as data, before any window: which spaces it has,
// whether the path is drawn, and the notes that say why something is not.
struct PictureCase {
  const char* name;
  const char* text;
  SolutionMethod method;
  bool decision;
  bool path;
  bool objective;
  std::vector<const char*> notes;  // the lines of the notes, in order
  bool polytope = false;           // the polytope of three variables
};

const char* const kTwoObjectives =
    "Bicriteria\nmax 3x1 + x2;\nmax x1 + 3x2;\ns.t.\nx1 + x2 < 4;\nx1 < 3;\nx2 < 3;\nend\n";

const PictureCase kPictureCases[] = {
    {"decision_space_and_path",
     kPathCases[0].text,
     SolutionMethod::kRevisedBigM,
     true,
     true,
     false,
     {}},
    {"both_spaces", kTwoObjectives, SolutionMethod::kTableauTwoPhase, true, true, true, {}},
    {"no_path_for_the_bicriteria_method",
     kTwoObjectives,
     SolutionMethod::kBicriteria,
     true,
     false,
     true,
     {"The simplex path is drawn for the four simplex methods only."}},
    {"objective_space_only",
     "Four\nmax x1 + x2;\nmax x3 + x4;\ns.t.\nx1 + x2 + x3 + x4 < 4;\nend\n",
     SolutionMethod::kTableauBigM,
     false,
     false,
     true,
     {"The graphical method draws models of two or three variables; this model has 4."}},
    {"no_picture",
     "Four\nmax x1 + x2 + x3 + x4;\ns.t.\nx1 + x2 + x3 + x4 < 4;\nend\n",
     SolutionMethod::kTableauBigM,
     false,
     false,
     false,
     {"The graphical method draws models of two or three variables; this model has 4.",
      "The objective space is drawn for models with two objective rows."}},
    {"polytope_and_path",
     "Three\nmax x1 + x2 + x3;\ns.t.\nx1 + x2 + x3 < 4;\nx1 < 3;\nend\n",
     SolutionMethod::kTableauTwoPhase,
     false,
     true,
     false,
     {},
     true},
    {"polytope_and_objective_space",
     "Three\nmax x1 + x2;\nmax x3;\ns.t.\nx1 + x2 + x3 < 4;\nend\n",
     SolutionMethod::kRevisedTwoPhase,
     false,
     true,
     true,
     {},
     true},
    {"polytope_without_path",
     "Three\nmax x1 + x2;\nmax x3;\ns.t.\nx1 + x2 + x3 < 4;\nend\n",
     SolutionMethod::kBicriteria,
     false,
     false,
     true,
     {"The simplex path is drawn for the four simplex methods only."},
     true},
    // The integer picture is one of two variables: a three-variable integer
    // model under branch and bound keeps its polytope and says why no more.
    {"polytope_of_an_integer_model",
     "Three\nmax x1 + x2 + x3;\ns.t.\nx1 + x2 + x3 < 4.5;\nint x1 x2 x3\nend\n",
     SolutionMethod::kBranchAndBound,
     false,
     false,
     false,
     {"The integer picture is drawn for models of two variables."},
     true},
};

class PictureOfModel : public ::testing::TestWithParam<PictureCase> {};

// Each space the model has holds what its own routine computes; the notes
// say, one reason a line, what is missing.
TEST_P(PictureOfModel, HoldsTheSpacesAndNotes) {
  const PictureCase& c = GetParam();
  const LpModel model = model_of(c.text);
  const PictureData picture = compute_picture(model, c.method);
  EXPECT_EQ(picture.title, model.title);
  EXPECT_EQ(picture.decision.has_value(), c.decision);
  EXPECT_EQ(picture.path.has_value(), c.path);
  EXPECT_EQ(picture.objective.has_value(), c.objective);
  EXPECT_EQ(picture.polytope.has_value(), c.polytope);
  EXPECT_EQ(picture.has_picture(), c.decision || c.objective || c.polytope);
  std::string notes;
  for (const char* note : c.notes) notes += (notes.empty() ? "" : "\n") + std::string(note);
  EXPECT_EQ(picture.notes, notes);

  std::string refusal;
  if (picture.decision) {
    DecisionSpace space;
    ASSERT_TRUE(build_decision_space(model, space, refusal));
    ASSERT_EQ(picture.decision->region.corners.size(), space.region.corners.size());
    for (size_t k = 0; k < space.region.corners.size(); ++k) {
      EXPECT_EQ(picture.decision->region.corners[k].x, space.region.corners[k].x);
      EXPECT_EQ(picture.decision->region.corners[k].y, space.region.corners[k].y);
    }
  }
  if (picture.path) {
    SimplexPath path;
    ASSERT_TRUE(trace_simplex_path(model, c.method, path, refusal));
    EXPECT_EQ(picture.path->method, path.method);
    ASSERT_EQ(picture.path->steps.size(), path.steps.size());
    EXPECT_EQ(picture.path->steps.back().x, path.steps.back().x);
    const std::vector<double>& x = path.steps.back().x;
    if (picture.polytope) {
      EXPECT_TRUE(is_feasible(*picture.polytope, Point3{x[1], x[2], x[3]}));
    } else {
      EXPECT_TRUE(is_feasible(*picture.decision, Point2{x[1], x[2]}));
    }
  }
  if (picture.polytope) {
    DecisionPolytope polytope;
    ASSERT_TRUE(build_decision_polytope(model, polytope, refusal));
    ASSERT_EQ(picture.polytope->corners.size(), polytope.corners.size());
    for (size_t k = 0; k < polytope.corners.size(); ++k) {
      EXPECT_TRUE(same_point(picture.polytope->corners[k].at, polytope.corners[k].at));
    }
  }
  if (picture.objective) {
    ObjectiveSpace space;
    ASSERT_TRUE(compute_objective_space(model, space, refusal));
    ASSERT_EQ(picture.objective->points.size(), space.points.size());
    EXPECT_EQ(picture.objective->best_compromise, space.best_compromise);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, PictureOfModel, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

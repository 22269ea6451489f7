// The revised pass as a library: set-up, pivot, entering and leaving rules,
// the phase-2 hold of artificial columns, dual prices, capacities.
#include "revised.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model_reader.h"
#include "revised_report.h"
#include "simplex_constants.h"
#include "solver_frame.h"
#include "test_support.h"

namespace {

// One model solved through the library the way revmex or revmex2 solves it.
struct Solved {
  RevisedProblem problem;
  SolveOutcome outcome = SolveOutcome::kStopped;
  int phase_one = 0;
  int phase_two = 0;
  std::string results;  // what was written, CR LF line ends removed
};

// Reads `text`, sets it up and runs the passes; `report` adds the solution report.
void solve(const std::string& text, LpMethod method, Solved& solved, bool report = true) {
  LpModel model;
  ModelError error;
  ASSERT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  set_working_objective(model);
  const std::string path = test_temp_path("revised_test_results.txt");
  Report results;
  ASSERT_TRUE(results.open(path));
  RevisedProblem& problem = solved.problem;
  ASSERT_FALSE(load_revised_model(model, method, problem));
  LpReport messages(results, DisplaySwitch::kSolution, problem);
  const MethodEnd end = solve_by_revised(problem, &messages);
  solved.outcome = end.outcome;
  solved.phase_one = end.phase_one;
  solved.phase_two = end.phase_two;
  if (report && solved.outcome == SolveOutcome::kOptimal) {
    write_revised_report(problem, results, solved.phase_one, solved.phase_two);
  }
  results.close();
  std::string raw = read_file(path);
  std::remove(path.c_str());
  for (char c : raw) {
    if (c != '\r') solved.results.push_back(c);
  }
}

// The value column `field` (1 G(x), 2 SK(or SP), 3 RHS, 4 DUAL PRICE) of the
// row-information lines of a report.
std::vector<double> row_information(const std::string& report, int field) {
  std::vector<double> values;
  std::istringstream lines(report.substr(report.find("DUAL PRICE")));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string label;
    int row = 0;
    double v[4];
    if (!(words >> label >> row >> v[0] >> v[1] >> v[2] >> v[3]) || label != "G") break;
    values.push_back(v[field - 1]);
  }
  return values;
}

double objective_value(const RevisedProblem& problem) {
  const double z = problem.basis_inverse[0][0];
  return problem.objective_kind == ObjectiveSense::kMaximise ? z : -z;
}

const char kMaxExample[] =
    "Sample problem 1\nmax 3x1 + 2x2;\ns.t.\nx1 + x2 < 4;\nx1 + 3x2 < 6;\nend\n";

}  // namespace

TEST(RevisedSetup, ColumnsNamesAndStartingBasis) {
  // Row 1 "<" with a negative right-hand side becomes a surplus row; row 2 is
  // "=" served by x3 (1.0, alone in its column); row 3 ">" with right-hand side
  // 0 is a surplus row; row 4's 1.0000001 is no unit entry; row 5 ">" with a
  // negative right-hand side becomes a slack row.
  Solved solved;
  solve(
      "Setup\nmax x1 + x2 + x3 + x4;\ns.t.\nx1 + x2 < -1;\nx3 + x2 = 4;\nx1 - x2 > 0;\n"
      "1.0000001x4 + x2 = 2;\nx1 + x2 > -5;\nunrst x1 end\n",
      LpMethod::kBigM, solved, false);
  const RevisedProblem& p = solved.problem;
  EXPECT_EQ(p.nx, 5);
  EXPECT_EQ(p.surplus_count, 2);
  EXPECT_EQ(p.column_count, 5 + 5 + 2 - 1);
  EXPECT_EQ(p.artificial_count, 3);
  const std::vector<std::string> names{"",    "x1",  "x2",  "x3",  "x4",  "-x1",
                                       "SP1", "SP2", "AF1", "AF2", "AF3", "SK1"};
  for (int j = 1; j <= p.column_count; ++j) EXPECT_EQ(p.var_name[j], names[j]) << j;
  EXPECT_EQ(p.initial_basis, (std::vector<int>{0, 8, 3, 9, 10, 11}));
  EXPECT_EQ(std::vector<int>(p.initial_nonbasic.begin() + 1, p.initial_nonbasic.begin() + 7),
            (std::vector<int>{1, 2, 4, 5, 6, 7}));
  EXPECT_EQ(p.row_negated, (std::vector<int>{0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(p.artificial_row, (std::vector<int>{0, 1, 0, 1, 1, 0}));
  EXPECT_EQ(p.artificial_columns, (std::vector<int>{0, 8, 9, 10}));
  // Normalised rows and the cost row: mirror column negated, -9999 on AF columns.
  EXPECT_EQ(p.matrix[1][0], 1.0);
  EXPECT_EQ(p.matrix[1][1], -1.0);
  EXPECT_EQ(p.matrix[1][5], 1.0);
  EXPECT_EQ(p.matrix[1][6], -1.0);
  EXPECT_EQ(p.matrix[3][7], -1.0);
  EXPECT_EQ(p.matrix[5][0], 5.0);
  EXPECT_EQ(p.matrix[0][5], -1.0);
  EXPECT_EQ(p.matrix[0][8], -9999.0);
  EXPECT_EQ(p.matrix[0][11], 0.0);
}

TEST(RevisedSetup, TwoPhaseCostRows) {
  Solved solved;
  solve(
      "Phases\nmin 4x1 + 3x2 + x3;\ns.t.\n2x1 + 3x2 > 6;\nx1 + x2 < 5;\nx3 + x2 > -1;\n"
      "unrst x3 end\n",
      LpMethod::kTwoPhase, solved, false);
  const RevisedProblem& p = solved.problem;
  ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal);
  // Phase 2 costs: -c for a min objective, the mirror column's from the objective row as read.
  EXPECT_EQ(p.matrix[0][1], -4.0);
  EXPECT_EQ(p.matrix[0][3], -1.0);
  EXPECT_EQ(p.matrix[0][4], 1.0);
  EXPECT_EQ(p.matrix[0][p.artificial_columns[1]], 0.0);
  // The nonbasic artificial column was dropped before phase 2.
  EXPECT_EQ(p.nonbasic_count, p.column_count - p.m - 1);
  for (int k = 1; k <= p.nonbasic_count; ++k) EXPECT_FALSE(p.is_artificial[p.nonbasic[k]]);
}

TEST(RevisedPivot, UpdatesListsAndAugmentedInverse) {
  LpModel model;
  ModelError error;
  ASSERT_EQ(read_model_text(kMaxExample, model, error), ModelRead::kRead);
  set_working_objective(model);
  Report results;
  RevisedProblem p;
  ASSERT_FALSE(load_revised_model(model, LpMethod::kBigM, p));
  prepare_revised_model(p, nullptr);
  p.basis_inverse[0][0] = 0.0;
  // x1 (nonbasic position 1, reduced cost -3) enters at basis position 1.
  std::vector<double> y(3, 0.0);
  compute_entering_column(p, 1, y);
  EXPECT_EQ(y[1], 1.0);
  EXPECT_EQ(y[2], 1.0);
  pivot_basis_inverse(p, 1, 1, -3.0, y);
  EXPECT_EQ(p.basis[1], 1);
  EXPECT_EQ(p.nonbasic[1], 3);
  const double expected[3][3] = {{12, 3, 0}, {4, 1, 0}, {2, -1, 1}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(p.basis_inverse[i][j], expected[i][j]) << i << j;
  }
}

// x1 enters at row 1 (3x1 + x2 <= 0.3 s); row 2's basic value becomes
// b2 - 0.1 s. The difference 0.1 - 3 x (0.3 / 3) is rounding noise and must
// become 0; a genuine difference stays, however small the scale s of the model.
TEST(RevisedPivot, ClearsCancellationNoiseAtEveryScale) {
  for (double scale : {1.0, 1e-6, 1e6}) {
    for (double excess : {0.0, 1e-6}) {
      LpModel model;
      ModelError error;
      ASSERT_EQ(
          read_model_text("T\nmax x1;\ns.t.\n3x1 + x2 < 1;\nx1 + x2 < 1;\nend\n", model, error),
          ModelRead::kRead);
      model.matrix[1][0] = 0.3 * scale;
      model.matrix[2][0] = 0.1 * scale * (1.0 + excess);
      set_working_objective(model);
      Report results;
      RevisedProblem p;
      ASSERT_FALSE(load_revised_model(model, LpMethod::kBigM, p));
      prepare_revised_model(p, nullptr);
      std::vector<double> y(3, 0.0);
      compute_entering_column(p, 1, y);
      pivot_basis_inverse(p, 1, 1, -1.0, y);
      if (excess == 0.0) {
        EXPECT_EQ(p.basis_inverse[2][0], 0.0) << scale;
      } else {
        EXPECT_NEAR(p.basis_inverse[2][0], 0.1 * scale * excess, 1e-9 * 0.1 * scale * excess)
            << scale;
      }
    }
  }
}

TEST(RevisedPass, StopsAtThePassLimit) {
  Solved solved;
  solve(kMaxExample, LpMethod::kBigM, solved, false);
  RevisedProblem& p = solved.problem;
  restart_revised_basis(p);
  p.pass_limit = 0;
  int iterations = 0;
  EXPECT_EQ(run_revised_passes(p, PassRules(), iterations), PassEnd::kStopped);
  EXPECT_EQ(iterations, 0);
  EXPECT_EQ(p.basis, p.initial_basis);
}

TEST(RevisedPass, TiesGoToTheEarlierPositionAndTheLowerRow) {
  Solved solved;
  solve("Ties\nmax x1 + x2;\ns.t.\nx1 + x2 < 2;\nx2 + x1 < 2;\nend\n", LpMethod::kBigM, solved,
        false);
  ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal);
  EXPECT_EQ(solved.phase_two, 1);
  EXPECT_EQ(solved.problem.basis[1], 1);  // x1 entered at row 1
  EXPECT_EQ(solved.problem.basis[2], 4);  // SK2 stayed
}

TEST(RevisedPass, ArtificialColumnThatLeftNeverEnters) {
  Solved solved;
  solve("Diet\nmin 4x1 + 3x2;\ns.t.\n2x1 + 3x2 > 6;\n4x1 + 2x2 > 8;\nx1 + x2 < 5;\nend\n",
        LpMethod::kBigM, solved, false);
  ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal);
  RevisedProblem& p = solved.problem;
  // Make both artificial columns the most attractive columns by far.
  for (int a = 1; a <= p.artificial_count; ++a) p.matrix[0][p.artificial_columns[a]] = 1e6;
  int iterations = 0;
  ASSERT_EQ(run_revised_passes(p, PassRules(), iterations), PassEnd::kOptimal);
  EXPECT_EQ(iterations, 0);
  EXPECT_LT(p.reduced_cost[1], -1e5);
  EXPECT_TRUE(p.is_artificial[p.nonbasic[1]]);
}

TEST(RevisedPass, BealesCyclingExampleReachesItsOptimum) {
  const char model[] =
      "Beale\nmax 0.75x1 - 20x2 + 0.5x3 - 6x4;\ns.t.\n0.25x1 - 8x2 - x3 + 9x4 < 0;\n"
      "0.5x1 - 12x2 - 0.5x3 + 3x4 < 0;\nx3 < 1;\nend\n";
  for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
    Solved solved;
    solve(model, method, solved, false);
    ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal);
    EXPECT_DOUBLE_EQ(objective_value(solved.problem), 1.25);
    EXPECT_EQ(solved.phase_two, 6);
  }
}

// A feasible, bounded model of `rows` rows and `columns` variables, each
// coefficient 1..9 with chance `density` (else 0), "<", "=" and ">" rows,
// the right-hand sides from an integer point; `seed` fixes it.
std::string random_model(int rows, int columns, double density, unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  std::vector<int> point(columns + 1);
  for (int j = 1; j <= columns; ++j) point[j] = uniform(0, 3);
  std::string text = "Random\nmax";
  for (int j = 1; j <= columns; ++j)
    text += " + " + std::to_string(uniform(1, 9)) + "x" + std::to_string(j);
  text += ";\ns.t.\n";
  const char relations[] = {'<', '<', '=', '>'};
  for (int i = 1; i <= rows; ++i) {
    int activity = 0;
    std::string terms;
    for (int j = 1; j <= columns; ++j) {
      if (chance(random) >= density && !(j == columns && terms.empty())) continue;
      const int a = uniform(1, 9);
      activity += a * point[j];
      terms += " + " + std::to_string(a) + "x" + std::to_string(j);
    }
    const char relation = relations[uniform(0, 3)];
    const int rhs = relation == '='   ? activity
                    : relation == '<' ? activity + uniform(1, 9)
                                      : activity - uniform(1, 9);
    text += terms.substr(3) + " " + relation + " " + std::to_string(rhs) + ";\n";
  }
  std::string bound;
  for (int j = 1; j <= columns; ++j) bound += " + x" + std::to_string(j);
  return text + bound.substr(3) + " < " + std::to_string(4 * columns) + ";\nend\n";
}

// At every pass of a solve: the reduced costs the passes computed, and the
// entering column of every pivot, against the plain sums of their
// definitions (reduced costs row by row over rows with pi(i) != 0, y(i) over
// k = 1..m), bit for bit.
class PlainSumsCheck : public SolveObserver {
 public:
  explicit PlainSumsCheck(const RevisedProblem& problem) : problem_(problem) {}

  void on_step(const SolveStep& step) override {
    const RevisedProblem& p = problem_;
    const double* pi = p.basis_inverse[0];
    if (step.kind == StepKind::kPriced) {
      priced_ = true;
      for (int k = 1; k <= p.nonbasic_count; ++k) {
        const int column = p.nonbasic[k];
        double sum = 0.0;
        double magnitude = 0.0;
        for (int i = 1; i <= p.m; ++i) {
          if (pi[i] == 0.0) continue;
          const double term = pi[i] * p.matrix[i][column];
          sum += term;
          magnitude += std::fabs(term);
        }
        const double cost = p.matrix[0][column];
        const double reduced = cancel_sum(sum - cost, magnitude + std::fabs(cost));
        EXPECT_EQ(std::memcmp(&reduced, &p.reduced_cost[k], sizeof reduced), 0)
            << "pass " << step.pass << " column " << column;
      }
    }
    if (step.kind == StepKind::kPivotChosen) {
      for (int i = 1; i <= p.m; ++i) {
        double sum = 0.0;
        double magnitude = 0.0;
        for (int k = 1; k <= p.m; ++k) {
          const double term = p.basis_inverse[i][k] * p.matrix[k][step.entering_column];
          sum += term;
          magnitude += std::fabs(term);
        }
        const double y = cancel_sum(sum, magnitude);
        EXPECT_EQ(std::memcmp(&y, &p.entering_column[i], sizeof y), 0)
            << "pass " << step.pass << " row " << i;
      }
    }
  }
  bool priced() const { return priced_; }

 private:
  const RevisedProblem& problem_;
  bool priced_ = false;
};

// Dense columns (priced row by row, packed while nonbasic) beside listed
// ones (priced by their entries), basis sizes below eight and beyond it,
// with rows left over (the dense entering column eight rows at a time),
// both methods.
TEST(RevisedPass, PricesAndEnteringColumnsAreThePlainSums) {
  struct Case {
    int rows;
    int columns;
    double density;
    LpMethod method;
  };
  const Case cases[] = {{1, 6, 1.0, LpMethod::kBigM},    {2, 5, 1.0, LpMethod::kTwoPhase},
                        {6, 12, 1.0, LpMethod::kBigM},   {9, 20, 0.6, LpMethod::kTwoPhase},
                        {17, 30, 0.35, LpMethod::kBigM}, {17, 30, 0.35, LpMethod::kTwoPhase},
                        {30, 60, 0.15, LpMethod::kBigM}, {41, 80, 1.0, LpMethod::kTwoPhase}};
  unsigned seed = 5;
  for (const Case& c : cases) {
    LpModel model;
    ModelError error;
    ASSERT_EQ(read_model_text(random_model(c.rows, c.columns, c.density, ++seed), model, error),
              ModelRead::kRead)
        << error.message;
    set_working_objective(model);
    RevisedProblem problem;
    ASSERT_FALSE(load_revised_model(model, c.method, problem));
    PlainSumsCheck check(problem);
    const MethodEnd end = solve_by_revised(problem, &check);
    EXPECT_EQ(end.outcome, SolveOutcome::kOptimal) << c.rows << "x" << c.columns;
    EXPECT_TRUE(check.priced());
  }
}

// Phase 1 ends at once with AF1 basic at 0 (row 1 forces x1 = x2 = 0). In
// phase 2 x1 enters with y = (-1, 1): a ratio test over the positive entries
// only would take row 2 and raise AF1 to 4, so a model with optimum 4 would
// end "infeasible".
TEST(RevisedPass, PhaseTwoNeverRaisesABasicArtificialColumn) {
  const char model[] = "Hold\nmax 2x1 + x2 + x3;\ns.t.\n-x1 - x2 = 0;\nx1 + x2 + x3 < 4;\nend\n";
  Solved solved;
  solve(model, LpMethod::kTwoPhase, solved);
  ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal) << solved.results;
  EXPECT_EQ(solved.phase_one, 0);
  EXPECT_DOUBLE_EQ(objective_value(solved.problem), 4.0);
  EXPECT_EQ(row_information(solved.results, 4), (std::vector<double>{-1.0, 1.0}));

  // Without the hold the same phase 2 lifts the artificial column.
  Solved unheld;
  solve(model, LpMethod::kTwoPhase, unheld, false);
  RevisedProblem& p = unheld.problem;
  restart_revised_basis(p);
  int iterations = 0;
  PassRules rules;
  rules.hold_zero_artificials = false;
  ASSERT_EQ(run_revised_passes(p, rules, iterations), PassEnd::kOptimal);
  EXPECT_EQ(p.basis[1], p.artificial_columns[1]);
  EXPECT_GT(p.basis_inverse[1][0], 0.0);
}

// Dual prices are the shadow prices of the rows as read, in maximisation form.
struct DualCase {
  const char* name;
  const char* model;
  std::vector<double> dual_price;  // both methods
};

class RevisedDualPrice : public ::testing::TestWithParam<DualCase> {};

TEST_P(RevisedDualPrice, IsThePricingVectorOfTheRowAsRead) {
  const DualCase& c = GetParam();
  for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
    Solved solved;
    solve(c.model, method, solved);
    ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal) << solved.results;
    const std::vector<double> duals = row_information(solved.results, 4);
    ASSERT_EQ(duals.size(), c.dual_price.size()) << solved.results;
    for (size_t i = 0; i < duals.size(); ++i) {
      EXPECT_NEAR(duals[i], c.dual_price[i], 5e-5)
          << "row " << i + 1 << (method == LpMethod::kBigM ? " revmex" : " revmex2");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RevisedDualPrice,
    ::testing::Values(
        // Slack rows of the first worked example.
        DualCase{"slack", kMaxExample, {3.0, 0.0}},
        // Artificial rows, min objective: the maximisation sign.
        DualCase{"artificial",
                 "Diet\nmin 4x1 + 3x2;\ns.t.\n2x1 + 3x2 > 6;\n4x1 + 2x2 > 8;\nx1 + x2 < 5;\nend\n",
                 {-0.5, -0.75, 0.0}},
        // x1 starts basic in row 1 and leaves: its reduced cost (2) would be wrong.
        DualCase{"starting variable leaves",
                 "Start\nmin 3x1 + x2;\ns.t.\nx1 + x2 > 2;\nx2 < 5;\nend\n",
                 {-1.0, 0.0}},
        // x1 starts basic in row 1 and stays, max objective: +c.
        DualCase{"starting variable stays",
                 "Stay\nmax 2x1 + x2;\ns.t.\nx1 + x2 = 3;\nx2 < 5;\nend\n",
                 {2.0, 0.0}},
        // Row 2 was multiplied by -1: the price of the row as read is -0.5, not 0.5.
        DualCase{"negated row",
                 "Negrhs\nmax 2x1 + 3x2;\ns.t.\n-x1 - x2 < -2;\nx1 - x2 > -2;\nx1 + x2 < 6;\nend\n",
                 {0.0, -0.5, 2.5}},
        // A negated "=" row served by an artificial column that leaves.
        DualCase{"negated equality",
                 "Negeq\nmin x1 + 2x2;\ns.t.\n-x1 - x2 = -3;\nx1 < 2;\nend\n",
                 {2.0, 1.0}}),
    [](const ::testing::TestParamInfo<DualCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// The tableau form lists ten columns to a line, the right-hand side as one
// more entry; the two-phase method counts only the columns it shows.
struct LayoutCase {
  int variables;
  int slack_rows;
  int equality_rows;  // each gets an artificial column
  LpMethod method;
  std::vector<int> heading;  // entries per heading line, RHS included
};

class RevisedTableauForm : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RevisedTableauForm, WrapsAfterTenEntries) {
  const LayoutCase& c = GetParam();
  std::ostringstream text;
  text << "Layout\nmax";
  for (int j = 1; j <= c.variables; ++j) text << " + x" << j;
  text << ";\ns.t.\n";
  for (int i = 1; i <= c.slack_rows + c.equality_rows; ++i) {
    for (int j = 1; j <= c.variables; ++j) text << (j == 1 ? "" : " + ") << i + 1 << "x" << j;
    text << (i <= c.slack_rows ? " < " : " = ") << 10 << ";\n";
  }
  text << "end\n";
  LpModel model;
  ModelError error;
  ASSERT_EQ(read_model_text(text.str(), model, error), ModelRead::kRead) << error.message;
  set_working_objective(model);
  const std::string path = test_temp_path("revised_layout.txt");
  Report results;
  ASSERT_TRUE(results.open(path));
  RevisedProblem p;
  ASSERT_FALSE(load_revised_model(model, c.method, p));
  LpReport shown_steps(results, DisplaySwitch::kSteps, p);
  prepare_revised_model(p, &shown_steps);
  results.close();
  std::string shown = read_file(path);
  std::remove(path.c_str());
  shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());

  // Heading: the lines after "tableau form :" up to the one that ends with RHS.
  std::istringstream lines(shown.substr(shown.find("tableau form :")));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  EXPECT_EQ(line, "");
  std::vector<int> heading;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.compare(0, 10, std::string(10, ' ')), 0) << line;
    std::istringstream words(line);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    heading.push_back(count);
    if (line.find("RHS") != std::string::npos) break;
  }
  EXPECT_EQ(heading, c.heading);
  // Row G 1 breaks the same way: its values, then the right-hand side.
  const size_t row = shown.find("     G  1 ");
  ASSERT_NE(row, std::string::npos);
  std::istringstream row_lines(shown.substr(row));
  std::vector<int> values;
  for (size_t k = 0; k < c.heading.size() && std::getline(row_lines, line); ++k) {
    std::istringstream words(line.substr(10));
    int count = 0;
    for (std::string word; words >> word;) ++count;
    values.push_back(count);
  }
  EXPECT_EQ(values, c.heading);
}

INSTANTIATE_TEST_SUITE_P(Columns, RevisedTableauForm,
                         ::testing::Values(LayoutCase{7, 2, 0, LpMethod::kBigM, {10}},
                                           LayoutCase{8, 2, 0, LpMethod::kBigM, {10, 1}},
                                           LayoutCase{9, 2, 0, LpMethod::kBigM, {10, 2}},
                                           LayoutCase{8, 2, 2, LpMethod::kBigM, {10, 3}},
                                           LayoutCase{8, 2, 2, LpMethod::kTwoPhase, {10, 1}}));

TEST(RevisedReport, ArtificialColumnBasicAtZeroHasDualPriceZero) {
  const char model[] =
      "Redundant\nmax x1 + 2x2;\ns.t.\nx1 + x2 = 2;\n2x1 + 2x2 = 4;\nx2 < 3;\nend\n";
  for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
    Solved solved;
    solve(model, method, solved);
    ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal) << solved.results;
    const RevisedProblem& p = solved.problem;
    EXPECT_EQ(p.basis[2], p.initial_basis[2]);
    EXPECT_TRUE(p.is_artificial[p.basis[2]]);
    EXPECT_EQ(p.basis_inverse[2][0], 0.0);
    EXPECT_EQ(row_information(solved.results, 4)[1], 0.0);
    EXPECT_DOUBLE_EQ(objective_value(p), 4.0);
  }
}

TEST(RevisedCapacity, ModelBeyondTheOldTablesSolves) {
  // 60 rows and 120 variables: x(i) + x(i+60) <= i, maximise the sum.
  std::ostringstream text;
  text << "Large\nmax";
  for (int j = 1; j <= 120; ++j) text << " + x" << j;
  text << ";\ns.t.\n";
  for (int i = 1; i <= 60; ++i) text << "x" << i << " + x" << i + 60 << " < " << i << ";\n";
  text << "end\n";
  for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
    Solved solved;
    solve(text.str(), method, solved, false);
    ASSERT_EQ(solved.outcome, SolveOutcome::kOptimal);
    EXPECT_DOUBLE_EQ(objective_value(solved.problem), 1830.0);
  }
}

TEST(RevisedCapacity, ModelTooLargeIsRefused) {
  LpModel model;
  model.constraint_count = 6000;
  model.var_count = 1;
  model.objective_count = 1;
  model.objective_kind = {ObjectiveSense::kNone, ObjectiveSense::kMaximise};
  model.var_name = {"", "x1"};
  model.relation.assign(6001, '<');
  model.matrix.resize(6002, 2);
  RevisedProblem p;
  const std::optional<TooLarge> refusal = load_revised_model(model, LpMethod::kBigM, p);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->rows, 6002);
  EXPECT_NE(too_large_message(*refusal).find("too large to solve"), std::string::npos);
}

// The bicriteria method as a library: set-up, cost rows, recorded solutions,
// the walk's entering rule, tie solutions, the pass limit and the ranking.
#include "bicriteria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bicriteria_report.h"
#include "model_reader.h"
#include "simplex_constants.h"
#include "test_support.h"

namespace {

// The reduced cost of one column for a cost row and its pricing vector, as
// the passes compute it for every nonbasic column at once.
double reduced_cost_of(const RevisedProblem& problem, const double* cost, const double* pi,
                       int column) {
  double sum = 0.0;
  double magnitude = 0.0;
  for (int i = 1; i <= problem.m; ++i) {
    const double term = pi[i] * problem.matrix[i][column];
    sum += term;
    magnitude += std::fabs(term);
  }
  return cancel_sum(sum - cost[column], magnitude + std::fabs(cost[column]));
}

// One model read from text and sized for the bicriteria method; the messages
// of its solves go to a results file of the test's own, as duomex writes them.
class Loaded {
 public:
  explicit Loaded(const std::string& text) : path_(test_temp_path("results.lpx")) {
    LpModel model;
    ModelError error;
    EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
    EXPECT_TRUE(results_.open(path_));
    EXPECT_EQ(load_bicriteria_model(model, run), std::nullopt);
  }
  ~Loaded() { std::remove(path_.c_str()); }

  // The solves and the walk, their messages written as they come and the end's after them.
  SolveOutcome solve() {
    const BicriteriaEnd end = solve_bicriteria(run, &messages_);
    print_bicriteria_end(end, results_);
    return end.outcome;
  }

  // What has been written so far, without the carriage returns.
  std::string written() {
    results_.close();
    std::string text;
    for (char c : read_file(path_)) {
      if (c != '\r') text.push_back(c);
    }
    return text;
  }

  Bicriteria run;

 private:
  std::string path_;
  Report results_;
  BigMMessagesReport messages_{results_, kBlpMessages};
};

// Solution k as x_1..x_n, Z1, Z2.
std::vector<double> solution(const Bicriteria& run, int k) {
  const double* row = run.solution_table[k];
  return std::vector<double>(row + 1, row + run.problem.n + 3);
}

const char kSeveralPoints[] =
    "Trade\nmax x1;\nmax x2;\ns.t.\n10x1 + x2 < 100;\n2x1 + 3x2 < 34;\n6x1 + 13x2 < 130;\nend\n";
const char kTies[] =
    "Ties\nmax x1;\nmax x2 + x3;\ns.t.\nx1 + x2 + x3 < 4;\nx2 < 3;\nx3 < 2;\nend\n";

}  // namespace

TEST(BicriteriaSetup, ColumnsStartingBasisAndObjectiveRows) {
  // Row 1 "<" with a negative right-hand side becomes a surplus row without a
  // unit column; row 2 is "=" served by x3; row 3 ">" is a surplus row; in row
  // 4 only the mirror column of the free x4 is a unit column, and the search
  // covers the variables alone; row 5 ">" with a negative right-hand side
  // becomes a slack row.
  Loaded loaded(
      "Setup\nmax x1 + x2 + x3 + x4;\nmin 2x1 - x2 + x3;\ns.t.\nx1 + x2 < -1;\nx3 + x2 = 4;\n"
      "x1 - x2 > 0;\n-x4 + x2 = 2;\nx1 + x2 > -5;\nunrst x4 end\n");
  RevisedProblem& p = loaded.run.problem;
  setup_bicriteria(p, loaded.run.objective_kind);
  EXPECT_EQ(p.nx, 5);
  EXPECT_EQ(p.surplus_count, 2);
  EXPECT_EQ(p.column_count, 5 + 2 + 5 - 1);
  EXPECT_EQ(p.nonbasic_count, p.column_count - 5);
  EXPECT_EQ(p.artificial_count, 3);
  EXPECT_EQ(p.artificial_columns, (std::vector<int>{0, 8, 9, 10}));
  EXPECT_EQ(p.initial_basis, (std::vector<int>{0, 8, 3, 9, 10, 11}));
  EXPECT_EQ(std::vector<int>(p.initial_nonbasic.begin() + 1, p.initial_nonbasic.begin() + 7),
            (std::vector<int>{1, 2, 4, 5, 6, 7}));
  EXPECT_EQ(p.basis, p.initial_basis);
  EXPECT_EQ(p.row_negated, (std::vector<int>{0, 1, 0, 0, 0, 1}));
  for (int j = 1; j <= p.column_count; ++j) EXPECT_EQ(p.var_name[j].empty(), j > 4) << j;

  // Normalised rows, surplus and added columns.
  EXPECT_EQ(p.matrix[1][0], 1.0);
  EXPECT_EQ(p.matrix[1][1], -1.0);
  EXPECT_EQ(p.matrix[1][6], -1.0);
  EXPECT_EQ(p.matrix[1][8], 1.0);
  EXPECT_EQ(p.matrix[3][7], -1.0);
  EXPECT_EQ(p.matrix[4][5], 1.0);
  EXPECT_EQ(p.matrix[4][10], 1.0);
  EXPECT_EQ(p.matrix[5][0], 5.0);
  EXPECT_EQ(p.matrix[5][11], 1.0);
  // Objective rows 6 and 7: the min row negated over the variables and the
  // mirror column, -9999 on the artificial columns of both, slack and surplus 0.
  const std::vector<double> first{0, 1, 1, 1, 1, -1, 0, 0, -9999, -9999, -9999, 0};
  const std::vector<double> second{0, -2, 1, -1, 0, 0, 0, 0, -9999, -9999, -9999, 0};
  for (int j = 1; j <= p.column_count; ++j) {
    EXPECT_EQ(p.matrix[6][j], first[j]) << j;
    EXPECT_EQ(p.matrix[7][j], second[j]) << j;
  }
  // The basis inverse starts as the identity beside the normalised right-hand sides.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(p.basis_inverse[i][0], p.matrix[i][0]);
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(p.basis_inverse[i][j], i == j ? 1.0 : 0.0);
  }
}

TEST(BicriteriaSetup, CostRowsOfTheWorstAndBestValueSolves) {
  Loaded loaded(
      "Costs\nmax 3x1 - x2;\nmin x1 + 4x2;\ns.t.\nx1 + 2x2 > 2;\nx1 < 5;\nunrst x2 end\n");
  RevisedProblem& p = loaded.run.problem;
  setup_bicriteria(p, loaded.run.objective_kind);
  // Columns: x1, x2, -x2, SP1, AF1 (row 1), SK1 (row 2).
  ASSERT_EQ(p.column_count, 6);
  build_worst_cost_row(p, 1);
  EXPECT_EQ(std::vector<double>(p.matrix[0] + 1, p.matrix[0] + 7),
            (std::vector<double>{-3, 1, -1, 0, -9999, 0}));
  build_worst_cost_row(p, 2);  // maximising x1 + 4x2 is the worst of the min objective
  EXPECT_EQ(std::vector<double>(p.matrix[0] + 1, p.matrix[0] + 7),
            (std::vector<double>{1, 4, -4, 0, -9999, 0}));
  build_best_cost_row(p);
  EXPECT_EQ(std::vector<double>(p.matrix[0] + 1, p.matrix[0] + 7),
            (std::vector<double>{3, -1, 1, 0, -9999, 0}));
}

TEST(BicriteriaWalk, RecordsEveryNondominatedExtremePoint) {
  Loaded loaded(kSeveralPoints);
  Bicriteria& run = loaded.run;
  ASSERT_EQ(loaded.solve(), SolveOutcome::kOptimal);
  ASSERT_EQ(run.solution_table.count(), 4);
  const std::vector<std::vector<double>> expected{
      {10, 0, 10, 0}, {9.5, 5, 9.5, 5}, {6.5, 7, 6.5, 7}, {0, 10, 0, 10}};
  for (int k = 1; k <= 4; ++k) {
    const std::vector<double> got = solution(run, k);
    for (size_t c = 0; c < got.size(); ++c) EXPECT_NEAR(got[c], expected[k - 1][c], 1e-12);
    EXPECT_FALSE(run.solution_table.is_tie(k));
  }
  // Worst values in maximisation form: max -x1 and max -x2 are both 0.
  EXPECT_EQ(run.solution_table[0][3], 0.0);
  EXPECT_EQ(run.solution_table[0][4], 0.0);
  EXPECT_EQ(loaded.written(), "");
}

TEST(BicriteriaWalk, FreeVariableTakesTheNegatedValueOfItsMirrorColumn) {
  Loaded loaded(
      "Free\nmax x1 - 2x2;\nmax x1 + x2;\ns.t.\nx1 + x2 < 4;\nx1 - x2 < 6;\n-x2 < 3;\n"
      "x2 < 2;\nunrst x2 end\n");
  Bicriteria& run = loaded.run;
  ASSERT_EQ(loaded.solve(), SolveOutcome::kOptimal);
  ASSERT_EQ(run.solution_table.count(), 2);
  EXPECT_EQ(solution(run, 1), (std::vector<double>{3, -3, 9, 0}));
  EXPECT_EQ(solution(run, 2), (std::vector<double>{5, -1, 7, 4}));
}

TEST(BicriteriaWalk, TieSolutionsAreTheOtherColumnsAtTheSmallestRatio) {
  // At E1 = (4, 0, 0) the columns x2 and x3 both lose one unit of Z1 per unit
  // of Z2. x2 enters; x3 leads to (2, 0, 2), recorded as a tie solution. The
  // slack of row 1 does not improve Z2 and gives no solution: it would lead
  // to the dominated origin.
  Loaded loaded(kTies);
  Bicriteria& run = loaded.run;
  ASSERT_EQ(loaded.solve(), SolveOutcome::kOptimal);
  ASSERT_EQ(run.solution_table.count(), 4);
  EXPECT_EQ(solution(run, 1), (std::vector<double>{4, 0, 0, 4, 0}));
  EXPECT_EQ(solution(run, 2), (std::vector<double>{2, 0, 2, 2, 2}));
  EXPECT_TRUE(run.solution_table.is_tie(2));
  EXPECT_EQ(solution(run, 3), (std::vector<double>{1, 3, 0, 1, 3}));
  EXPECT_EQ(solution(run, 4), (std::vector<double>{0, 3, 1, 0, 4}));
  EXPECT_FALSE(run.solution_table.is_tie(4));
}

TEST(BicriteriaWalk, TieSolutionsLeaveTheBasisAsItWas) {
  Loaded loaded(kTies);
  Bicriteria& run = loaded.run;
  RevisedProblem& p = run.problem;
  setup_bicriteria(p, run.objective_kind);
  build_best_cost_row(p);
  restart_revised_basis(p);
  ASSERT_EQ(solve_bigm(p, nullptr), SolveOutcome::kOptimal);
  record_solution(run, run.solution_table.add_row(false), p.basis);
  // The reduced costs and ratios of the first walk step.
  compute_multipliers(p, p.matrix[0], p.basis_inverse[0]);
  compute_multipliers(p, p.matrix[p.m + 2], run.pi2.data());
  for (int k = 1; k <= p.nonbasic_count; ++k) {
    run.rc1[k] = reduced_cost_of(p, p.matrix[0], p.basis_inverse[0], p.nonbasic[k]);
    run.rc2[k] = reduced_cost_of(p, p.matrix[p.m + 2], run.pi2.data(), p.nonbasic[k]);
  }
  bool tie = false;
  double best = 0.0;
  const int s = choose_walk_column(run, 0, tie, best);
  ASSERT_TRUE(tie);
  EXPECT_EQ(best, 1.0);
  const std::vector<int> basis = p.basis;
  const std::vector<int> nonbasic = p.nonbasic;
  Table inverse = p.basis_inverse;
  add_tie_solutions(run, s, best);
  EXPECT_EQ(run.solution_table.count(), 2);
  EXPECT_EQ(p.basis, basis);
  EXPECT_EQ(p.nonbasic, nonbasic);
  for (int i = 0; i <= p.m; ++i) {
    for (int j = 0; j <= p.m; ++j) EXPECT_EQ(p.basis_inverse[i][j], inverse[i][j]) << i << j;
  }
}

TEST(BicriteriaWalk, TiedColumnWithoutALeavingRowGivesNoSolution) {
  // At E1 = (3, 0, 0) x2 and x3 tie at ratio 1; x3 is limited by no row, so
  // only x2's step to (1, 2, 0) is recorded, and the walk ends when x3 enters
  // alone. Along x3 Z1 falls without end: the worst-value solve of objective
  // 1 is unbounded too.
  Loaded loaded("Open\nmax x1 + 0x2 - x3;\nmax x2 + x3;\ns.t.\nx1 + x2 < 3;\nx2 < 2;\nend\n");
  Bicriteria& run = loaded.run;
  EXPECT_EQ(loaded.solve(), SolveOutcome::kUnbounded);
  ASSERT_EQ(run.solution_table.count(), 2);
  EXPECT_EQ(solution(run, 1), (std::vector<double>{3, 0, 0, 3, 0}));
  EXPECT_FALSE(run.solution_table.is_tie(2));
  EXPECT_EQ(solution(run, 2), (std::vector<double>{1, 2, 0, 1, 2}));
  EXPECT_EQ(loaded.written(),
            "\n\n   * unbounded BLP problem *\n\n\n\n   * unbounded BLP problem 2 *\n\n");
}

namespace {

// A model whose objective 1 has several optima, and the solutions recorded
// for it (x_1..x_n, Z1, Z2 in maximisation form).
struct OptimaCase {
  const char* name;
  const char* model;
  std::vector<std::vector<double>> solutions;
};

class SeveralOptima : public ::testing::TestWithParam<OptimaCase> {};

}  // namespace

TEST_P(SeveralOptima, FirstSolutionIsTheBestForObjectiveTwoOfTheOptimaOfObjectiveOne) {
  const OptimaCase& c = GetParam();
  Loaded loaded(c.model);
  Bicriteria& run = loaded.run;
  ASSERT_EQ(loaded.solve(), SolveOutcome::kOptimal);
  ASSERT_EQ(run.solution_table.count(), static_cast<int>(c.solutions.size()));
  for (int k = 1; k <= run.solution_table.count(); ++k) {
    const std::vector<double> got = solution(run, k);
    for (size_t j = 0; j < got.size(); ++j) {
      EXPECT_NEAR(got[j], c.solutions[k - 1][j], 1e-12) << "E" << k << " column " << j + 1;
    }
  }
  EXPECT_EQ(loaded.written(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeveralOptima,
    ::testing::Values(
        // Z1 = 4 along the whole row; the solve reaches (4, 0), where Z2 is 0.
        OptimaCase{"EdgeOfOptima",
                   "Edge\nmax x1 + x2;\nmax x2;\ns.t.\nx1 + x2 < 4;\nend\n",
                   {{0, 4, 4, 4}}},
        // The walk goes on from (1, 3) with the pricing of objective 1.
        OptimaCase{"WalkOnFromTheEdge",
                   "Edge\nmax x1 + x2;\nmax x2 - x1;\ns.t.\nx1 + x2 < 4;\nx2 < 3;\nend\n",
                   {{1, 3, 4, 2}, {0, 3, 3, 3}}},
        // A min objective, optimal along a ">" row: an artificial column at set-up.
        OptimaCase{"MinObjectiveAlongAGreaterRow",
                   "Twins\nmin x1 + x2;\nmax x2 - x1;\ns.t.\nx1 + x2 > 2;\nx2 < 3;\nx1 < 4;\nend\n",
                   {{0, 2, -2, 2}, {0, 3, -3, 3}}},
        // The second row repeats the first: its artificial column stays basic at 0.
        OptimaCase{"RepeatedRow",
                   "Repeated\nmax x1 + x2;\nmax x2;\ns.t.\nx1 + x2 = 3;\n2x1 + 2x2 = 6;\nend\n",
                   {{0, 3, 3, 3}}}),
    [](const ::testing::TestParamInfo<OptimaCase>& info) { return std::string(info.param.name); });

namespace {

// The best-value solve of objective 1 alone, as solve_bicriteria runs it.
void solve_objective_one(Bicriteria& run) {
  RevisedProblem& p = run.problem;
  setup_bicriteria(p, run.objective_kind);
  build_best_cost_row(p);
  restart_revised_basis(p);
  ASSERT_EQ(solve_bigm(p, nullptr), SolveOutcome::kOptimal);
}

}  // namespace

TEST(BicriteriaLexicographic, SingleOptimumOfObjectiveOneIsLeftAsTheSolveLeftIt) {
  for (const char* model : {kSeveralPoints, kTies}) {
    Loaded loaded(model);
    Bicriteria& run = loaded.run;
    RevisedProblem& p = run.problem;
    solve_objective_one(run);
    const std::vector<int> basis = p.basis;
    const std::vector<int> nonbasic = p.nonbasic;
    const std::vector<char> artificial = p.is_artificial;
    const std::vector<double> cost(p.matrix[0], p.matrix[0] + p.column_count + 1);
    const Table inverse = p.basis_inverse;
    EXPECT_EQ(reach_lexicographic_optimum(run), SolveOutcome::kOptimal);
    EXPECT_EQ(run.walk_passes, 0);
    EXPECT_EQ(p.basis, basis);
    EXPECT_EQ(p.nonbasic, nonbasic);
    EXPECT_EQ(p.is_artificial, artificial);
    EXPECT_EQ(std::vector<double>(p.matrix[0], p.matrix[0] + p.column_count + 1), cost);
    for (int i = 0; i <= p.m; ++i) {
      for (int j = 0; j <= p.m; ++j) EXPECT_EQ(p.basis_inverse[i][j], inverse[i][j]) << i << j;
    }
  }
}

TEST(BicriteriaLexicographic, PivotsPutObjectiveOneBackForTheWalk) {
  // From (4, 0) x2 enters in place of the slack of row 2: (1, 3), still Z1 = 4.
  Loaded loaded("Edge\nmax x1 + x2;\nmax x2 - x1;\ns.t.\nx1 + x2 < 4;\nx2 < 3;\nend\n");
  Bicriteria& run = loaded.run;
  RevisedProblem& p = run.problem;
  solve_objective_one(run);
  const std::vector<char> artificial = p.is_artificial;
  ASSERT_EQ(reach_lexicographic_optimum(run), SolveOutcome::kOptimal);
  EXPECT_EQ(run.walk_passes, 1);
  EXPECT_EQ(p.is_artificial, artificial);
  for (int j = 0; j <= p.column_count; ++j) EXPECT_EQ(p.matrix[0][j], p.matrix[p.m + 1][j]) << j;
  // Row 0 of the basis inverse: z = 4 and the multipliers of objective 1.
  EXPECT_EQ(p.basis_inverse[0][0], 4.0);
  std::vector<double> pi(p.m + 1, 0.0);
  compute_multipliers(p, p.matrix[0], pi.data());
  for (int i = 1; i <= p.m; ++i) EXPECT_EQ(p.basis_inverse[0][i], pi[i]) << i;
  record_solution(run, run.solution_table.add_row(false), p.basis);
  EXPECT_EQ(solution(run, 1), (std::vector<double>{1, 3, 4, 2}));

  // The pivot counts against the walk's pass limit.
  p.pass_limit = 1;
  EXPECT_EQ(walk_nondominated(run), SolveOutcome::kStopped);
  EXPECT_EQ(run.solution_table.count(), 1);
  EXPECT_EQ(loaded.written(), "");
}

TEST(BicriteriaLexicographic, StopsAtThePassLimit) {
  Loaded loaded("Edge\nmax x1 + x2;\nmax x2;\ns.t.\nx1 + x2 < 4;\nend\n");
  Bicriteria& run = loaded.run;
  solve_objective_one(run);
  run.problem.pass_limit = 0;
  EXPECT_EQ(reach_lexicographic_optimum(run), SolveOutcome::kStopped);
  EXPECT_EQ(run.problem.pass_limit, 0);
  EXPECT_EQ(loaded.written(), "");
}

TEST(BicriteriaLexicographic, ObjectiveTwoUnboundedOverTheOptimaOfObjectiveOne) {
  // Every (3, x2, x3) is optimal for objective 1 and x3 has no bound.
  Loaded loaded("Open\nmax x1;\nmax x2 + x3;\ns.t.\nx1 < 3;\nx2 < 2;\nend\n");
  Bicriteria& run = loaded.run;
  EXPECT_EQ(loaded.solve(), SolveOutcome::kUnbounded);
  EXPECT_EQ(run.solution_table.count(), 0);
  EXPECT_EQ(loaded.written(), "\n\n   * unbounded BLP problem 2 *\n\n");
}

TEST(BicriteriaEnd, SaysWhetherObjectiveTwoEndedTheRun) {
  // Without an observer the solves write nothing; the end tells the report what to add.
  const struct {
    const char* model;
    SolveOutcome outcome;
    bool objective2_unbounded;
  } cases[] = {
      {kSeveralPoints, SolveOutcome::kOptimal, false},
      // Objective 1 grows without limit: the best-value solve ends the run.
      {"Up\nmax x1;\nmax x2;\ns.t.\nx2 < 1;\nend\n", SolveOutcome::kUnbounded, false},
      // Objective 2 over the optima of objective 1, and along the walk.
      {"Open\nmax x1;\nmax x2 + x3;\ns.t.\nx1 < 3;\nx2 < 2;\nend\n", SolveOutcome::kUnbounded,
       true},
      {"Open\nmax x1 + 0x2 - x3;\nmax x2 + x3;\ns.t.\nx1 + x2 < 3;\nx2 < 2;\nend\n",
       SolveOutcome::kUnbounded, true},
  };
  for (const auto& c : cases) {
    Loaded loaded(c.model);
    const BicriteriaEnd end = solve_bicriteria(loaded.run, nullptr);
    EXPECT_EQ(end.outcome, c.outcome) << c.model;
    EXPECT_EQ(end.objective2_unbounded, c.objective2_unbounded) << c.model;
    EXPECT_EQ(loaded.written(), "") << c.model;
  }
}

TEST(BicriteriaWalk, StopsAtThePassLimit) {
  Loaded loaded(kSeveralPoints);
  Bicriteria& run = loaded.run;
  RevisedProblem& p = run.problem;
  setup_bicriteria(p, run.objective_kind);
  build_best_cost_row(p);
  restart_revised_basis(p);
  ASSERT_EQ(solve_bigm(p, nullptr), SolveOutcome::kOptimal);
  record_solution(run, run.solution_table.add_row(false), p.basis);
  p.pass_limit = 2;
  EXPECT_EQ(walk_nondominated(run), SolveOutcome::kStopped);
  EXPECT_EQ(run.walk_passes, 2);
  EXPECT_EQ(run.solution_table.count(), 3);
  EXPECT_EQ(loaded.written(), "");
}

TEST(BicriteriaWalk, SolvesStopAtThePassLimit) {
  Loaded loaded(kSeveralPoints);
  loaded.run.problem.pass_limit = 0;
  EXPECT_EQ(loaded.solve(), SolveOutcome::kStopped);
  EXPECT_EQ(loaded.run.solution_table.count(), 0);
}

namespace {

// Reduced costs of four nonbasic positions holding the columns 7, 3, 5, 2.
struct WalkCase {
  const char* name;
  std::vector<double> rc1;  // positions 1..4
  std::vector<double> rc2;
  int stall_count;
  bool tie_before;
  int position;  // expected entering position
  bool tie_after;
  double best_ratio;
};

class WalkColumn : public ::testing::TestWithParam<WalkCase> {};

}  // namespace

TEST_P(WalkColumn, FollowsTheRatioRuleAndTheStallSwitch) {
  const WalkCase& c = GetParam();
  Bicriteria run;
  run.problem.nonbasic = {0, 7, 3, 5, 2};
  run.problem.nonbasic_count = 4;
  run.rc1.assign(c.rc1.begin(), c.rc1.end());
  run.rc1.insert(run.rc1.begin(), 0.0);
  run.rc2.assign(c.rc2.begin(), c.rc2.end());
  run.rc2.insert(run.rc2.begin(), 0.0);
  run.ratio.assign(5, -1.0);
  run.never_excluded.assign(8, 0);
  bool tie = c.tie_before;
  double best = 0.0;
  EXPECT_EQ(choose_walk_column(run, c.stall_count, tie, best), c.position);
  EXPECT_EQ(tie, c.tie_after);
  if (c.position != 0) {
    EXPECT_EQ(best, c.best_ratio);
  }
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(run.ratio[p], run.rc2[p] < 0 ? -run.rc1[p] / run.rc2[p] : 0.0) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkColumn,
    ::testing::Values(
        // Column 3 loses least Z1 per unit of Z2; column 2 does not improve Z2.
        WalkCase{"SmallestRatio", {2, 1, 1, 0}, {-1, -1, -0.5, 1}, 0, true, 2, false, 1.0},
        // Three columns at ratio 1: the first enters and the tie flag is set.
        WalkCase{"FirstOnTies", {1, 2, 1, 3}, {-1, -2, -1, -1}, 0, false, 1, true, 1.0},
        // A tie followed by a strictly smaller ratio clears the flag.
        WalkCase{"SmallerRatioClearsTie", {1, 1, 0.5, 0}, {-1, -1, -1, 0}, 0, true, 3, false, 0.5},
        // After a stall: the lowest column number among those at the smallest
        // ratio (column 3), not column 2 with a larger ratio; the flag stays.
        WalkCase{
            "StallLowestColumnAtTheRatio", {1, 2, 1, 3}, {-1, -2, -1, -1}, 5, false, 2, false, 1.0},
        WalkCase{"StallKeepsTheTieFlag", {1, 2, 1, 3}, {-1, -2, -1, -1}, 7, true, 2, true, 1.0},
        // Nothing improves objective 2.
        WalkCase{"NoCandidate", {1, 0, -1, 2}, {0, 1, 2, 0}, 0, false, 0, false, 0.0},
        WalkCase{"NoCandidateAfterStall", {1, 0, -1, 2}, {0, 1, 2, 0}, 5, false, 0, false, 0.0}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(BicriteriaRanking, DistancesMetricsAndExchangeOrder) {
  Loaded loaded(kSeveralPoints);
  Bicriteria& run = loaded.run;
  ASSERT_EQ(loaded.solve(), SolveOutcome::kOptimal);
  rank_by_lp_metric(run);
  EXPECT_EQ(loaded.written(), "");
  EXPECT_EQ(run.negative_ideal[1], 0.0);
  EXPECT_EQ(run.positive_ideal[1], 10.0);
  EXPECT_EQ(run.positive_ideal[2], 10.0);
  // E3 has the smallest sum although E2 has the smallest L1; E1 and E4 have
  // the same sum and keep their order.
  EXPECT_EQ(run.rank_order, (std::vector<int>{0, 3, 2, 1, 4}));
  const double* e2 = run.solution_table[2];
  EXPECT_NEAR(e2[5], 0.55, 1e-12);
  EXPECT_NEAR(e2[6], std::sqrt(0.05 * 0.05 + 0.5 * 0.5), 1e-12);
  EXPECT_NEAR(e2[7], 0.5, 1e-12);
}

TEST(BicriteriaRanking, MinObjectiveIsTurnedToTheSignOfTheModel) {
  Loaded loaded(
      "Diet\nmin 4x1 + 3x2;\nmax x1 + 2x2;\ns.t.\n2x1 + 3x2 > 6;\n4x1 + 2x2 > 8;\nx1 + x2 < 5;\n"
      "end\n");
  Bicriteria& run = loaded.run;
  ASSERT_EQ(loaded.solve(), SolveOutcome::kOptimal);
  ASSERT_EQ(run.solution_table.count(), 3);
  EXPECT_NEAR(run.solution_table[1][3], -9.0, 1e-12);  // maximisation form before ranking
  rank_by_lp_metric(run);
  EXPECT_NEAR(run.solution_table[1][3], 9.0, 1e-12);
  EXPECT_NEAR(run.negative_ideal[1], 20.0, 1e-12);
  EXPECT_NEAR(run.positive_ideal[1], 9.0, 1e-12);
  EXPECT_NEAR(run.negative_ideal[2], 3.0, 1e-12);
  EXPECT_NEAR(run.positive_ideal[2], 10.0, 1e-12);
  EXPECT_EQ(run.rank_order, (std::vector<int>{0, 2, 3, 1}));
}

TEST(BicriteriaRanking, ObjectiveWithEqualWorstAndBestValuesHasDistanceZero) {
  // Objective 1 is 0 everywhere: its range is 0, and so is its distance,
  // not 0 / 0. E1, the optimum of objective 2, is the only solution.
  Loaded loaded("Flat\nmax 0x1;\nmax x1 + x2;\ns.t.\nx1 + x2 < 4;\nx1 < 3;\nend\n");
  Bicriteria& run = loaded.run;
  ASSERT_EQ(loaded.solve(), SolveOutcome::kOptimal);
  rank_by_lp_metric(run);
  ASSERT_EQ(run.solution_table.count(), 1);
  EXPECT_EQ(run.negative_ideal[1], run.positive_ideal[1]);
  const double* row = run.solution_table[1];
  EXPECT_EQ(row[2 + 2], 4.0);
  for (int c = 3; c <= 5; ++c) EXPECT_EQ(row[2 + c], 0.0) << c;
  EXPECT_EQ(run.rank_order, (std::vector<int>{0, 1}));
}

// The tableau solve as a library: pass limit and the column layout it builds.
#include "tableau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model_reader.h"
#include "simplex_constants.h"
#include "solver_frame.h"

namespace {

LpModel model_of(const char* text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  set_working_objective(model);
  return model;
}

const char kThreePivots[] =
    "t\nmax 2x1 + 3x2;\ns.t.\nx1 + x2 < 6;\n-x1 - x2 < -2;\n-x1 + x2 > -3;\nx2 < 4;\nend\n";

TEST(TableauSolve, StopsAtThePassLimit) {
  for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
    LpModel model = model_of(kThreePivots);
    TableauProblem problem;
    ASSERT_FALSE(load_tableau(model, method, problem));
    prepare_tableau(problem, nullptr);
    problem.pass_limit = 0;
    int iterations = 0;
    const SolvePhase phase = method == LpMethod::kBigM ? SolvePhase::kBigM : SolvePhase::kPhaseOne;
    EXPECT_EQ(solve_tableau(problem, phase, nullptr, iterations), SolveOutcome::kStopped);
    EXPECT_EQ(iterations, 0);
  }
}

TEST(TableauSolve, GenerousLimitIsNotReached) {
  LpModel model = model_of(kThreePivots);
  TableauProblem problem;
  ASSERT_FALSE(load_tableau(model, LpMethod::kBigM, problem));
  prepare_tableau(problem, nullptr);
  EXPECT_GE(problem.pass_limit, 1000);
  int iterations = 0;
  EXPECT_EQ(solve_tableau(problem, SolvePhase::kBigM, nullptr, iterations), SolveOutcome::kOptimal);
  EXPECT_EQ(iterations, 3);
}

TEST(TableauSetup, ColumnOrderAndNames) {
  // Columns: the variables, the negative part of y, one surplus, then slack and artificial.
  LpModel model = model_of(
      "t\nmin x1 + x2 + y;\ns.t.\nx1 + x2 < 4;\nx1 + y > 1;\n-x1 + 2x2 < -1;\nunrst y end\n");
  TableauProblem problem;
  ASSERT_FALSE(load_tableau(model, LpMethod::kBigM, problem));
  prepare_tableau(problem, nullptr);
  ASSERT_EQ(problem.column_count, 8);
  const char* names[] = {"", "x1", "x2", "y", "-y", "SP1", "SP2", "SK1", "AF1"};
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(problem.var_name[j], names[j]) << j;
  // Row 2 starts with y (exactly 1, alone in its column); row 3 was negated and needs AF1.
  EXPECT_EQ(problem.initial_basis[1], 7);
  EXPECT_EQ(problem.initial_basis[2], 3);
  EXPECT_EQ(problem.initial_basis[3], 8);
  EXPECT_EQ(problem.row_negated[3], 1);
  EXPECT_EQ(as_read(problem, 3, 0), -1.0);  // the row as read
  EXPECT_EQ(problem.tableau[3][0], 1.0);
}

}  // namespace

// Models whose coefficients span several orders of magnitude: the solution
// the optimal tableau holds satisfies every row to 1e-9 of its size, at full
// precision (an absolute zero test once wiped out entries near 1e-10 here and
// ended at x7 = 88.0004, which breaks the last row).
TEST(TableauSolve, BadlyScaledModelsSatisfyEveryRow) {
  const char* const models[] = {
      "W\nmax x4 + x5 + 2000x7;\ns.t. x4 + 20000x7 > 220008;\n- x4 + 200000x5 < 0;\n"
      "x4 + x5 + x7 < 88;\nend\n",
      "S\nmin 0.0001x1 + 3000x2;\ns.t. 0.0002x1 + 10000x2 > 1;\n0.0001x1 - 0.0003x2 < 5;\n"
      "20000x1 + x2 > 3;\nend\n",
  };
  for (const char* text : models) {
    for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
      const LpModel model = model_of(text);
      TableauProblem problem;
      ASSERT_FALSE(load_tableau(model, method, problem));
      prepare_tableau(problem, nullptr);
      int iterations = 0;
      SolveOutcome outcome = SolveOutcome::kOptimal;
      if (method == LpMethod::kBigM) {
        outcome = solve_tableau(problem, SolvePhase::kBigM, nullptr, iterations);
      } else {
        if (problem.artificial_count > 0) {
          outcome = solve_tableau(problem, SolvePhase::kPhaseOne, nullptr, iterations);
        }
        ASSERT_EQ(outcome, SolveOutcome::kOptimal);
        prepare_phase_two_tableau(problem, nullptr);
        outcome = solve_tableau(problem, SolvePhase::kPhaseTwo, nullptr, iterations);
      }
      ASSERT_EQ(outcome, SolveOutcome::kOptimal) << text;
      std::vector<double> x(model.var_count + 1, 0.0);
      for (int i = 1; i <= problem.m; ++i) {
        if (problem.basis[i] <= model.var_count) x[problem.basis[i]] = problem.tableau[i][0];
      }
      for (int i = 1; i <= model.constraint_count; ++i) {
        double activity = 0.0;
        double size = std::fabs(model.matrix[i][0]);
        for (int j = 1; j <= model.var_count; ++j) {
          activity += model.matrix[i][j] * x[j];
          size = std::max(size, std::fabs(model.matrix[i][j] * x[j]));
        }
        const double allowed = 1e-9 * size;
        const double rhs = model.matrix[i][0];
        if (model.relation[i] != '>') {
          EXPECT_LE(activity, rhs + allowed) << text << " row " << i;
        }
        if (model.relation[i] != '<') {
          EXPECT_GE(activity, rhs - allowed) << text << " row " << i;
        }
      }
    }
  }
}

// Keeps every column of the tableau, basic ones included, pivoting it the
// textbook way at each pivot of the solve, and compares it with the
// solver's rows, which keep only the nonbasic columns.
class FullTableauCheck : public SolveObserver {
 public:
  void on_step(const SolveStep& step) override {
    const auto& problem = static_cast<const TableauProblem&>(*step.lp);
    if (step.kind == StepKind::kPivoted) {
      pivot(step.leaving_row, step.entering_column, problem.column_count);
      compare(problem, step.pass);
      ++pivots;
    } else if (step.kind != StepKind::kEnd) {
      // Set-up, or a basis taken over from a check: start again from it.
      full.assign(problem.m + 1, {});
      for (int i = 0; i <= problem.m; ++i) full_tableau_row(problem, i, full[i]);
    }
  }
  int pivots = 0;

 private:
  void pivot(int r, int e, int N) {
    const double entry = full[r][e];
    for (int k = 0; k <= N; ++k) full[r][k] /= entry;
    for (size_t i = 0; i < full.size(); ++i) {
      const double f = full[i][e];
      if (static_cast<int>(i) == r || f == 0.0) continue;
      for (int k = 0; k <= N; ++k) {
        full[i][k] = cancel_difference(full[i][k], full[i][k] - f * full[r][k]);
      }
    }
  }
  void compare(const TableauProblem& problem, int pass) {
    std::vector<double> row;
    for (int i = 0; i <= problem.m; ++i) {
      full_tableau_row(problem, i, row);
      for (int k = 0; k <= problem.column_count; ++k) {
        // Exactly equal, the sign of a zero aside.
        ASSERT_EQ(row[k], full[i][k]) << "pass " << pass << " row " << i << " column " << k;
      }
    }
  }
  std::vector<std::vector<double>> full;
};

TEST(TableauSolve, StoredRowsAreTheFullTableauPivoted) {
  const char* const models[] = {
      kThreePivots,
      // free variable, equality and ">" rows, a negated row
      "t\nmin x1 + x2 + y;\ns.t.\nx1 + x2 < 4;\nx1 + y > 1;\n-x1 + 2x2 < -1;\nx1 + x2 + y = 3;\n"
      "unrst y end\n",
      // a degenerate vertex and a unit column that starts basic
      "t\nmax 3x1 + 2x2 + x3;\ns.t.\nx1 + x2 < 0;\nx1 - x2 + x3 = 1;\n2x1 + x2 < 2;\nend\n",
  };
  for (const char* text : models) {
    for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
      const LpModel model = model_of(text);
      TableauProblem problem;
      ASSERT_FALSE(load_tableau(model, method, problem));
      FullTableauCheck check;
      const MethodEnd end = solve_by_tableau(problem, &check);
      EXPECT_EQ(end.outcome, SolveOutcome::kOptimal) << text;
      EXPECT_GT(check.pivots, 0) << text;
    }
  }
}

// The tableau solve as a library: pass limit and the column layout it builds.
#include "tableau.h"

#include <gtest/gtest.h>

#include "model_reader.h"
#include "simplex_constants.h"
#include "solver_frame.h"

namespace {

LpModel model_of(const char* text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), kModelRead) << error.message;
  set_working_objective(model);
  return model;
}

const char kThreePivots[] =
    "t\nmax 2x1 + 3x2;\ns.t.\nx1 + x2 < 6;\n-x1 - x2 < -2;\n-x1 + x2 > -3;\nx2 < 4;\nend\n";

TEST(TableauSolve, StopsAtThePassLimit) {
  for (TableauMethod method : {TableauMethod::kBigM, TableauMethod::kTwoPhase}) {
    LpModel model = model_of(kThreePivots);
    Report results;  // not opened: nothing is written
    TableauProblem problem;
    ASSERT_TRUE(load_tableau(model, method, 'N', results, problem));
    prepare_tableau(problem);
    problem.pass_limit = 0;
    int iterations = 0;
    const int phase = method == TableauMethod::kBigM ? 0 : 1;
    EXPECT_EQ(run_tableau_simplex(problem, phase, kMaximise, iterations), kSolveStopped);
    EXPECT_EQ(iterations, 0);
  }
}

TEST(TableauSolve, GenerousLimitIsNotReached) {
  LpModel model = model_of(kThreePivots);
  Report results;
  TableauProblem problem;
  ASSERT_TRUE(load_tableau(model, TableauMethod::kBigM, 'N', results, problem));
  prepare_tableau(problem);
  EXPECT_GE(problem.pass_limit, 1000);
  int iterations = 0;
  EXPECT_EQ(run_tableau_simplex(problem, 0, kMaximise, iterations), 0);
  EXPECT_EQ(iterations, 3);
}

TEST(TableauSetup, ColumnOrderAndNames) {
  // Columns: the variables, the negative part of y, one surplus, then slack and artificial.
  LpModel model = model_of(
      "t\nmin x1 + x2 + y;\ns.t.\nx1 + x2 < 4;\nx1 + y > 1;\n-x1 + 2x2 < -1;\nunrst y end\n");
  Report results;
  TableauProblem problem;
  ASSERT_TRUE(load_tableau(model, TableauMethod::kBigM, 'N', results, problem));
  prepare_tableau(problem);
  ASSERT_EQ(problem.column_count, 8);
  const char* names[] = {"", "x1", "x2", "y", "-y", "SP1", "SP2", "SK1", "AF1"};
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(problem.var_name[j], names[j]) << j;
  // Row 2 starts with y (exactly 1, alone in its column); row 3 was negated and needs AF1.
  EXPECT_EQ(problem.initial_basis[1], 7);
  EXPECT_EQ(problem.initial_basis[2], 3);
  EXPECT_EQ(problem.initial_basis[3], 8);
  EXPECT_EQ(problem.row_negated[3], 1);
  EXPECT_EQ(problem.model_copy[3][0], -1.0);  // the copy keeps the row as read
  EXPECT_EQ(problem.tableau[3][0], 1.0);
}

}  // namespace

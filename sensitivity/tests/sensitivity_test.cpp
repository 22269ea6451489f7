// The sensitivity analysis as a library: the ratio arithmetic of the ranges,
// free variables and their mirror columns, the agreement of the solution part
// with revmex2's report, and what the ranges promise when a cost or a
// right-hand side is moved to just inside or just beyond them.
#include "sensitivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model_reader.h"
#include "revised_report.h"
#include "sensitivity_report.h"
#include "solver_frame.h"
#include "test_support.h"

namespace {

// ---------------------------------------------------------------------------
// The ratio arithmetic.

// One quantity that bounds the parameter: value + t x rate >= 0, or t x rate = 0.
struct Bound {
  bool stays_zero;
  double value;
  double rate;
};

struct LimitsCase {
  const char* what;
  std::vector<Bound> bounds;
  double increase;
  double decrease;
};

class RangeLimitsTable : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(RangeLimitsTable, AllowableChanges) {
  const LimitsCase& c = GetParam();
  RangeLimits limits;
  for (const Bound& b : c.bounds) {
    if (b.stays_zero) {
      limits.keep_zero(b.rate);
    } else {
      limits.keep_nonnegative(b.value, b.rate);
    }
  }
  EXPECT_EQ(limits.increase(), c.increase);
  EXPECT_EQ(limits.decrease(), c.decrease);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeLimitsTable,
    ::testing::Values(
        LimitsCase{"nothing bounds either side", {}, kUnlimited, kUnlimited},
        LimitsCase{"a zero rate sets no limit", {{false, 3.0, 0.0}}, kUnlimited, kUnlimited},
        LimitsCase{"a falling quantity limits the increase", {{false, 2.0, -4.0}}, 0.5, kUnlimited},
        LimitsCase{"a rising quantity limits the decrease", {{false, 6.0, 3.0}}, kUnlimited, 2.0},
        LimitsCase{"the nearest limit wins on each side",
                   {{false, 6.0, -2.0}, {false, 1.0, -1.0}, {false, 8.0, 2.0}, {false, 9.0, 1.0}},
                   1.0,
                   4.0},
        LimitsCase{
            "a quantity at 0 leaves no room on its side", {{false, 0.0, -1.0}}, 0.0, kUnlimited},
        LimitsCase{
            "a value below 0 is noise and counts as 0", {{false, -1e-13, 2.0}}, kUnlimited, 0.0},
        LimitsCase{"a quantity held at 0 with a zero rate is no limit",
                   {{true, 0.0, 0.0}},
                   kUnlimited,
                   kUnlimited},
        LimitsCase{"a quantity held at 0 that would move fixes both sides",
                   {{false, 5.0, -1.0}, {true, 0.0, -0.25}, {false, 5.0, 1.0}},
                   0.0,
                   0.0}),
    [](const ::testing::TestParamInfo<LimitsCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

// ---------------------------------------------------------------------------
// Whole analyses.

std::string testdata(const std::string& name) { return fixture_model(SENSITIVITY_TESTDATA, name); }

LpModel read(const std::string& path) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model(path, model, error), ModelRead::kRead) << path << ": " << error.message;
  return model;
}

LpModel read_text(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  return model;
}

// A model solved as rangemex solves it, and its analysis when optimal.
struct Analysed {
  RevisedProblem problem;
  MethodEnd end;
  SensitivityAnalysis analysis;
};

void analyse(LpModel model, Analysed& out) {
  set_working_objective(model);
  ASSERT_FALSE(load_revised_model(model, LpMethod::kTwoPhase, out.problem));
  out.end = solve_by_revised(out.problem, nullptr);
  if (out.end.outcome == SolveOutcome::kOptimal) analyse_sensitivity(out.problem, out.analysis);
}

TEST(FreeVariables, AVariableListedTwiceAsFreeHasTheRangesOfOneListedOnce) {
  Analysed once;
  Analysed twice;
  analyse(read_text("Free\nmax x1 - y;\ns.t.\nx1 + y < 2;\nx1 - 2y < 8;\nunrst y end\n"), once);
  analyse(read_text("Free\nmax x1 - y;\ns.t.\nx1 + y < 2;\nx1 - 2y < 8;\nunrst y y end\n"), twice);
  ASSERT_EQ(once.end.outcome, SolveOutcome::kOptimal);
  ASSERT_EQ(twice.end.outcome, SolveOutcome::kOptimal);
  EXPECT_EQ(twice.problem.u, 2);
  for (int j = 1; j <= 2; ++j) {
    const VariableSensitivity& a = once.analysis.variables[j];
    const VariableSensitivity& b = twice.analysis.variables[j];
    EXPECT_NEAR(b.value, a.value, 1e-12) << a.name;
    EXPECT_EQ(b.cost_increase, a.cost_increase) << a.name;
    EXPECT_EQ(b.cost_decrease, a.cost_decrease) << a.name;
  }
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(twice.analysis.rows[i].rhs_increase, once.analysis.rows[i].rhs_increase);
    EXPECT_EQ(twice.analysis.rows[i].rhs_decrease, once.analysis.rows[i].rhs_decrease);
  }
}

TEST(FreeVariables, ANonbasicFreeVariableLeavesNoRoomForItsCost) {
  // y has no entry in any row: a cost of either sign would make the model
  // unbounded, so the basis stays optimal for its cost 0 alone.
  Analysed idle;
  analyse(read_text("Idle\nmax 2x1;\ns.t.\nx1 < 3;\nx1 + 0y < 5;\nunrst y end\n"), idle);
  ASSERT_EQ(idle.end.outcome, SolveOutcome::kOptimal);
  const VariableSensitivity& y = idle.analysis.variables[2];
  EXPECT_EQ(y.name, "y");
  EXPECT_EQ(y.cost_increase, 0.0);
  EXPECT_EQ(y.cost_decrease, 0.0);
  // x1 is basic with no nonbasic column it trades against but the slack of
  // its row: it stays optimal for any cost above 0.
  EXPECT_EQ(idle.analysis.variables[1].cost_increase, kUnlimited);
  EXPECT_DOUBLE_EQ(idle.analysis.variables[1].cost_decrease, 2.0);
}

TEST(FreeVariables, ABasicFreeVariableMayChangeSignWithinARange) {
  // y = (b1 - b2) / 3 = -2 at the optimum; x1 = (2 b1 + b2) / 3 >= 0 is the
  // only limit, so b1 may rise without end although y then turns positive.
  Analysed free;
  analyse(read(testdata("free_variable")), free);
  ASSERT_EQ(free.end.outcome, SolveOutcome::kOptimal);
  EXPECT_EQ(free.analysis.rows[1].rhs_increase, kUnlimited);
  EXPECT_NEAR(free.analysis.rows[1].rhs_decrease, 6.0, 1e-12);
  EXPECT_FALSE(free.analysis.degenerate);
}

// ---------------------------------------------------------------------------
// The solution part of the report is revmex2's.

// The text of a results file from `from` on, CR LF kept.
std::string from_line(const std::string& text, const std::string& from) {
  const size_t at = text.find(from);
  return at == std::string::npos ? std::string() : text.substr(at);
}

class SolutionPart : public ::testing::TestWithParam<const char*> {};

TEST_P(SolutionPart, EqualsTheReportOfRevmex2) {
  const std::string model_path = std::string(REVISED_TESTDATA) + "/" + GetParam() + ".lpx";
  std::string written[2];
  for (int program = 0; program < 2; ++program) {
    LpModel model = read(model_path);
    set_working_objective(model);
    const std::string path = test_temp_path("solution_part.lpx");
    Report out;
    ASSERT_TRUE(out.open(path));
    RevisedProblem problem;
    ASSERT_FALSE(load_revised_model(model, LpMethod::kTwoPhase, problem));
    const MethodEnd end = solve_by_revised(problem, nullptr);
    ASSERT_EQ(end.outcome, SolveOutcome::kOptimal);
    if (program == 0) {
      write_revised_report(problem, out, end.phase_one, end.phase_two);
    } else {
      write_sensitivity_report(problem, out, end.phase_one, end.phase_two);
    }
    out.close();
    written[program] = read_file(path);
    std::remove(path.c_str());
  }
  ASSERT_FALSE(written[0].empty());
  // The solution part ends where the sensitivity report adds its own lines.
  std::string ours = written[1];
  ours = ours.substr(0, std::min(ours.find("\r\n   * degenerate"), ours.find("\r\n   * ranges")));
  EXPECT_EQ(ours, written[0]);
  EXPECT_NE(from_line(written[1], "   * ranges of the right-hand sides *"), "");
}

INSTANTIATE_TEST_SUITE_P(RevisedModels, SolutionPart,
                         ::testing::Values("max_example", "min_artificial", "negative_rhs",
                                           "free_mirror", "artificial_zero", "state_m10",
                                           "state_m12", "beale_cycling", "phase_two_hold",
                                           "start_variable_leaves"));

// ---------------------------------------------------------------------------
// What the ranges promise, checked by solving again.

// Which variables are nonzero and which rows are slack: on a nondegenerate
// optimum, the basis in the model's own terms.
std::vector<bool> basis_pattern(const SensitivityAnalysis& analysis) {
  std::vector<bool> pattern;
  for (size_t j = 1; j < analysis.variables.size(); ++j) {
    pattern.push_back(std::fabs(analysis.variables[j].value) > 1e-9);
  }
  for (size_t i = 1; i < analysis.rows.size(); ++i) {
    pattern.push_back(std::fabs(analysis.rows[i].slack) > 1e-9);
  }
  return pattern;
}

std::vector<double> solution_values(const SensitivityAnalysis& analysis) {
  std::vector<double> values;
  for (size_t j = 1; j < analysis.variables.size(); ++j) {
    values.push_back(analysis.variables[j].value);
  }
  return values;
}

bool same_values(const std::vector<double>& a, const std::vector<double>& b) {
  for (size_t k = 0; k < a.size(); ++k) {
    if (std::fabs(a[k] - b[k]) > 1e-9) return false;
  }
  return true;
}

// Calls check(move, inside) for moves of 0.99 (inside) and 1.01 (beyond)
// times the allowable increase and decrease; an unlimited change is moved
// by 1000, inside only.
template <class Check>
void for_each_move(double increase, double decrease, Check check) {
  for (int direction : {1, -1}) {
    const double allowable = direction > 0 ? increase : decrease;
    for (double fraction : {0.99, 1.01}) {
      if (std::isinf(allowable)) {
        if (fraction < 1.0) check(direction * 1000.0, true);
      } else {
        check(direction * fraction * allowable, fraction < 1.0);
      }
    }
  }
}

class RangePromise : public ::testing::TestWithParam<const char*> {};

TEST_P(RangePromise, ACostInsideKeepsTheSolutionAndBeyondChangesIt) {
  const LpModel model = read(testdata(GetParam()));
  Analysed base;
  analyse(model, base);
  ASSERT_EQ(base.end.outcome, SolveOutcome::kOptimal);
  ASSERT_FALSE(base.analysis.degenerate);
  const int objective_row = model.constraint_count + 1;
  for (int j = 1; j <= model.var_count; ++j) {
    const VariableSensitivity& v = base.analysis.variables[j];
    for_each_move(v.cost_increase, v.cost_decrease, [&](double move, bool inside) {
      LpModel moved = model;
      moved.matrix[objective_row][j] += move;
      Analysed again;
      analyse(moved, again);
      const bool kept =
          again.end.outcome == SolveOutcome::kOptimal &&
          same_values(solution_values(again.analysis), solution_values(base.analysis));
      EXPECT_EQ(kept, inside) << v.name << " cost moved by " << move;
    });
  }
}

TEST_P(RangePromise, ARightHandSideInsideKeepsTheBasisAndBeyondChangesIt) {
  const LpModel model = read(testdata(GetParam()));
  Analysed base;
  analyse(model, base);
  ASSERT_EQ(base.end.outcome, SolveOutcome::kOptimal);
  for (int i = 1; i <= model.constraint_count; ++i) {
    const RowSensitivity& row = base.analysis.rows[i];
    for_each_move(row.rhs_increase, row.rhs_decrease, [&](double move, bool inside) {
      LpModel moved = model;
      moved.matrix[i][0] += move;
      Analysed again;
      analyse(moved, again);
      const bool kept = again.end.outcome == SolveOutcome::kOptimal &&
                        basis_pattern(again.analysis) == basis_pattern(base.analysis);
      EXPECT_EQ(kept, inside) << "G " << i << " right-hand side moved by " << move;
    });
  }
}

INSTANTIATE_TEST_SUITE_P(TextbookModels, RangePromise,
                         ::testing::Values("wyndor", "diet", "free_variable", "negative_rhs",
                                           "blend"));

}  // namespace

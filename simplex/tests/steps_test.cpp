// The steps a solve hands to its observer, for the tableau and the revised
// method under Big-M and two phases: every basic solution recorded is a
// basic solution of the working problem, the objective never gets worse
// within a phase, the last step's solution is the one the report shows, and
// the two methods of a kind visit the same bases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "model_reader.h"
#include "revised.h"
#include "revised_report.h"
#include "solver_frame.h"
#include "tableau.h"
#include "tableau_report.h"
#include "test_support.h"

namespace {

struct Recorded {
  StepKind kind;
  SolvePhase phase;
  int pass;
  std::vector<int> basis;           // by basis position
  std::vector<double> basic_value;  // by basis position
  bool artificial_positive;
  ModelPoint point;
  double z;  // the working objective in maximisation form
};

class StepRecorder : public SolveObserver {
 public:
  void on_step(const SolveStep& step) override {
    if (step.kind == StepKind::kTableauForm || step.kind == StepKind::kPriced ||
        step.kind == StepKind::kPivotChosen) {
      return;
    }
    const WorkingLp& lp = *step.lp;
    const Table& table = *step.table;
    Recorded r{step.kind,        step.phase, step.pass, {}, {}, artificial_positive(lp, table),
               step_point(step), table[0][0]};
    for (int i = 1; i <= lp.m; ++i) {
      r.basis.push_back(lp.basis[i]);
      r.basic_value.push_back(table[i][0]);
    }
    steps.push_back(r);
  }
  // The bases after every pivot, in order.
  std::vector<std::vector<int>> pivoted_bases() const {
    std::vector<std::vector<int>> bases;
    for (const Recorded& r : steps) {
      if (r.kind == StepKind::kPivoted) bases.push_back(r.basis);
    }
    return bases;
  }
  std::vector<Recorded> steps;
};

LpModel model_of(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  set_working_objective(model);
  return model;
}

// The value column of the optimal solution in a report, by variable.
std::vector<double> reported_values(const std::string& report, int n) {
  std::vector<double> x(n + 1, 0.0);
  std::istringstream lines(report.substr(report.find("value  reduced cost")));
  std::string line;
  std::getline(lines, line);
  int j = 0;
  while (j < n && std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    double value = 0.0;
    double reduced_cost = 0.0;
    if (words >> name >> value >> reduced_cost) x[++j] = value;
  }
  EXPECT_EQ(j, n) << report;
  return x;
}

struct Solved {
  StepRecorder recorder;
  MethodEnd end;
  std::vector<double> reported;  // the report's x
};

// Solves `model` by the tableau or the revised method, recording its steps,
// and writes the solution report to read its x back.
template <class Problem, class Load, class Solve, class Write>
void solve_recorded(const LpModel& model, LpMethod method, Load load, Solve solve, Write write,
                    Solved& solved) {
  const std::string path = test_temp_path("report.lpx");
  Report out;
  ASSERT_TRUE(out.open(path));
  Problem problem;
  ASSERT_FALSE(load(model, method, problem));
  solved.end = solve(problem, &solved.recorder);
  ASSERT_EQ(solved.end.outcome, SolveOutcome::kOptimal);
  write(problem, out, solved.end.phase_one, solved.end.phase_two);
  out.close();
  solved.reported = reported_values(read_file(path), model.var_count);
  std::remove(path.c_str());
}

void solve_by_both(const LpModel& model, LpMethod method, Solved& tableau, Solved& revised) {
  solve_recorded<TableauProblem>(model, method, load_tableau, solve_by_tableau,
                                 write_tableau_report, tableau);
  solve_recorded<RevisedProblem>(model, method, load_revised_model, solve_by_revised,
                                 write_revised_report, revised);
}

// Every recorded basic solution is one of the working problem (no basic
// value below 0); where no artificial column is positive its x satisfies the
// model's rows and sign conditions. Within a phase the objective never falls.
void expect_sound_steps(const LpModel& model, const StepRecorder& recorder, const char* what) {
  ASSERT_FALSE(recorder.steps.empty()) << what;
  EXPECT_EQ(recorder.steps.back().kind, StepKind::kEnd) << what;
  std::vector<char> free(model.var_count + 1, 0);
  for (int f = 1; f <= model.unrestricted_count; ++f) free[model.unrestricted[f]] = 1;
  const Recorded* previous = nullptr;
  for (const Recorded& r : recorder.steps) {
    for (double v : r.basic_value) EXPECT_GE(v, -1e-9) << what << " pass " << r.pass;
    if (!r.artificial_positive && r.phase != SolvePhase::kPhaseOne) {
      for (int i = 1; i <= model.constraint_count; ++i) {
        double activity = 0.0;
        for (int j = 1; j <= model.var_count; ++j) activity += model.matrix[i][j] * r.point.x[j];
        const double rhs = model.matrix[i][0];
        if (model.relation[i] != '>') {
          EXPECT_LE(activity, rhs + 1e-9) << what << " row " << i;
        }
        if (model.relation[i] != '<') {
          EXPECT_GE(activity, rhs - 1e-9) << what << " row " << i;
        }
      }
      for (int j = 1; j <= model.var_count; ++j) {
        if (!free[j]) {
          EXPECT_GE(r.point.x[j], -1e-9) << what << " x" << j;
        }
      }
    }
    if (previous != nullptr && previous->phase == r.phase && r.kind != StepKind::kFeasibleBasis) {
      EXPECT_GE(r.z, previous->z - 1e-9) << what << " pass " << r.pass;
    }
    previous = &r;
  }
}

struct StepCase {
  const char* name;
  const char* text;
};

const StepCase kCases[] = {
    {"less_only", "Sample problem 1\nmax 3x1 + 2x2;\ns.t.\nx1 + x2 < 4;\nx1 + 3x2 < 6;\nend\n"},
    {"greater_and_equal",
     "Mixed\nmin 2x1 + 3x2 + x3;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 + x3 = 6;\nx1 < 5;\n"
     "x2 + x3 > 1;\nend\n"},
    {"free_variable", "Free\nmax x1 - y;\ns.t.\nx1 + y < 4;\nx1 < 3;\n- y < 2;\nunrst y end\n"},
};

class SolveSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(SolveSteps, SoundStepsEndingAtTheReportedSolution) {
  const LpModel model = model_of(GetParam().text);
  for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
    const char* kind = method == LpMethod::kBigM ? "Big-M" : "two-phase";
    Solved tableau;
    Solved revised;
    solve_by_both(model, method, tableau, revised);
    for (const Solved* solved : {&tableau, &revised}) {
      const char* what = solved == &tableau ? "tableau" : "revised";
      SCOPED_TRACE(std::string(what) + " " + kind);
      expect_sound_steps(model, solved->recorder, what);
      const Recorded& last = solved->recorder.steps.back();
      EXPECT_EQ(last.pass, solved->end.phase_two);
      for (int j = 1; j <= model.var_count; ++j) {
        EXPECT_NEAR(last.point.x[j], solved->reported[j], 5e-5) << "x" << j;
      }
    }
    EXPECT_EQ(tableau.recorder.pivoted_bases(), revised.recorder.pivoted_bases()) << kind;
    EXPECT_FALSE(tableau.recorder.pivoted_bases().empty()) << kind;
  }
}

// The solution's values as the two engines hand them out, with no report:
// at the same optimal basis both give the same row information, and every
// row's activity and slack add up to its right-hand side.
TEST_P(SolveSteps, RowInformationAgreesBetweenEngines) {
  const LpModel model = model_of(GetParam().text);
  for (LpMethod method : {LpMethod::kBigM, LpMethod::kTwoPhase}) {
    SCOPED_TRACE(method == LpMethod::kBigM ? "Big-M" : "two-phase");
    TableauProblem tableau;
    ASSERT_FALSE(load_tableau(model, method, tableau));
    ASSERT_EQ(solve_by_tableau(tableau, nullptr).outcome, SolveOutcome::kOptimal);
    price_optimal_tableau(tableau);
    RevisedProblem revised;
    ASSERT_FALSE(load_revised_model(model, method, revised));
    ASSERT_EQ(solve_by_revised(revised, nullptr).outcome, SolveOutcome::kOptimal);
    price_optimal_basis(revised);
    ASSERT_EQ(tableau.basis, revised.basis);
    for (int i = 1; i <= model.constraint_count; ++i) {
      double t[4] = {};
      double r[4] = {};
      tableau_row_information(tableau, i, t[0], t[1], t[2], t[3]);
      revised_row_information(revised, i, r[0], r[1], r[2], r[3]);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(t[k], r[k], 1e-9) << "row " << i << " value " << k;
      EXPECT_NEAR(t[0] + t[1], t[2], 1e-9) << "row " << i;
      EXPECT_EQ(t[2], model.matrix[i][0]) << "row " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, SolveSteps, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pivot step names what a viewer marks: the entering and leaving columns
// and the pivot element, taken before the pivot divided its row.
TEST(SolveSteps, PivotStepsNameTheirColumnsAndElement) {
  // max 3x1 + 5x2: x2 enters first, at row 2 (ratio 6 against 9) over the pivot 2,
  // then x1 at row 3 (ratio 2 against 4) over the pivot 3.
  const LpModel model =
      model_of("Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n");
  struct Capture : SolveObserver {
    std::vector<SolveStep> pivots;
    void on_step(const SolveStep& step) override {
      if (step.kind == StepKind::kPivoted) pivots.push_back(step);
    }
  };
  for (int method = 0; method < 2; ++method) {
    Capture capture;
    if (method == 0) {
      TableauProblem problem;
      ASSERT_FALSE(load_tableau(model, LpMethod::kBigM, problem));
      solve_by_tableau(problem, &capture);
    } else {
      RevisedProblem problem;
      ASSERT_FALSE(load_revised_model(model, LpMethod::kBigM, problem));
      solve_by_revised(problem, &capture);
    }
    ASSERT_EQ(capture.pivots.size(), 2u);
    EXPECT_EQ(capture.pivots[0].entering_column, 2);
    EXPECT_EQ(capture.pivots[0].leaving_row, 2);
    EXPECT_EQ(capture.pivots[0].leaving_column, 4);  // SK2
    EXPECT_EQ(capture.pivots[0].pivot_element, 2.0);
    EXPECT_EQ(capture.pivots[1].entering_column, 1);
    EXPECT_EQ(capture.pivots[1].leaving_row, 3);
    EXPECT_EQ(capture.pivots[1].leaving_column, 5);  // SK3
    EXPECT_EQ(capture.pivots[1].pivot_element, 3.0);
    EXPECT_EQ(capture.pivots[1].pass, 2);
  }
}

// A Big-M solve whose costs outweigh the penalty: the penalty part of row 0
// decides first, so the artificial column leaves before any cost counts, no
// basis after that has an artificial column positive, and the solve needs
// no phase-1 check to reach the model's optimum.
TEST(SolveSteps, PenaltyPartDecidesBeforeLargeCosts) {
  // Keeping the artificial column of row 1 at 1 costs 9999, raising x1 costs 20000.
  const LpModel model = model_of("Penalty\nmin 20000x1;\ns.t. x1 > 1;\nx1 + x2 < 5;\nend\n");
  for (int method = 0; method < 2; ++method) {
    StepRecorder recorder;
    MethodEnd end;
    if (method == 0) {
      TableauProblem problem;
      ASSERT_FALSE(load_tableau(model, LpMethod::kBigM, problem));
      end = solve_by_tableau(problem, &recorder);
    } else {
      RevisedProblem problem;
      ASSERT_FALSE(load_revised_model(model, LpMethod::kBigM, problem));
      end = solve_by_revised(problem, &recorder);
    }
    EXPECT_EQ(end.outcome, SolveOutcome::kOptimal);
    bool feasible = false;
    for (const Recorded& r : recorder.steps) {
      EXPECT_NE(r.kind, StepKind::kFeasibleBasis) << method;
      if (r.kind == StepKind::kPivoted && !r.artificial_positive) feasible = true;
      if (feasible) {
        EXPECT_FALSE(r.artificial_positive) << "pass " << r.pass;
      }
    }
    EXPECT_TRUE(feasible) << method;
    EXPECT_EQ(recorder.steps.back().point.x[1], 1.0);
  }
}

}  // namespace

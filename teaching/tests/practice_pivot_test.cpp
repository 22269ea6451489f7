// The practice run: a valid pivot made, each kind of wrong pivot explained
// in its line, the method's own choice, Big-M judged by its penalty part
// first, phase 1 handing over to phase 2, undo and restart.
#include "practice_pivot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_reader.h"
#include "recorded_solve.h"
#include "solution_method.h"
#include "teaching_test_support.h"

namespace {

const char* const kWyndor =
    "Wyndor Glass\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n";
const char* const kTaha =
    "Equality and surplus rows\nmin 4x1 + x2;\ns.t.\n3x1 + x2 = 3;\n4x1 + 3x2 > 6;\n"
    "x1 + 2x2 < 4;\nend\n";
// A cost above the penalty: x1's row 0 entry -20000 + 9999 = -10001 is the
// most negative, but its penalty part 1 is above 0 (x1 would raise AF1), so
// x1 does not improve; x2 (penalty part -1) enters.
const char* const kLargeCost =
    "Large cost\nmax 20000x1 + x2;\ns.t.\n-x1 + x2 > 1;\nx1 + x2 < 4;\nend\n";
// Rows 2..4 state v1 = 1 three times: once v1 is in, Big-M judges by the
// model's costs alone and holds the artificial columns at 0.
const char* const kRedundant =
    "Redundant\nmax - 2v1 + 4v2;\ns.t.\n1v1 + 3v2 < 1;\n5v1 + 3v2 = 5;\n3v1 - 1v2 = 3;\n"
    "3v1 = 3;\nend\n";
const char* const kDegenerate =
    "Degenerate\nmax 3x1 + 9x2;\ns.t.\nx1 + 4x2 < 8;\nx1 + 2x2 < 4;\nend\n";
const char* const kFreeDecimal =
    "Free\nmax 0.1x1 + 0.2y;\ns.t.\nx1 + y < 10;\n-x1 + 0.5y > -4;\ny < 3.5;\nunrst y end\n";
const char* const kUnbounded = "Open\nmax x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 > 1;\nend\n";
const char* const kInfeasible = "Empty\nmax x1;\ns.t.\nx1 + x2 < 2;\nx1 + x2 > 3;\nend\n";

constexpr SolutionMethod kSimplexMethods[] = {
    SolutionMethod::kTableauBigM, SolutionMethod::kTableauTwoPhase, SolutionMethod::kRevisedBigM,
    SolutionMethod::kRevisedTwoPhase};

// Wyndor, tableau 0 (columns x1 x2 SK1 SK2 SK3):
//     Z      0  -3  -5   0   0   0
//     SK1    4   1   0   1   0   0   ratio of x1: 4
//     SK2   12   0   2   0   1   0   ratio of x2: 6
//     SK3   18   3   2   0   0   1   ratios 6 (x1), 9 (x2)
// and after x2 enters in row 2, tableau 1: Z 30 -3 0 0 5/2 0.
TEST(PracticeRun, EachWrongPivotIsExplainedInOneLine) {
  const LpModel model = model_of_text(kWyndor);
  PracticeRun run(model, replay_of(model, SolutionMethod::kTableauBigM));
  const struct {
    int column;
    int row;
    PivotVerdict verdict;
    const char* message;
  } cases[] = {
      {0, 2, PivotVerdict::kNotAColumn,
       "The right-hand side never enters: click a cell in the column of an improving variable."},
      {3, 1, PivotVerdict::kBasicColumn, "SK1 is basic already (row 1): its reduced cost is 0."},
      {1, 0, PivotVerdict::kNotAConstraintRow,
       "Row 0 holds the reduced costs: click the pivot's cell in a constraint row of x1."},
      {1, 2, PivotVerdict::kNotLimiting,
       "row 2 does not limit x1: its entry there is 0, not above 0."},
      {1, 3, PivotVerdict::kAboveMinimum,
       "row 3's ratio 6 is above row 1's 4: x1 would make SK1 negative."},
      {2, 3, PivotVerdict::kAboveMinimum,
       "row 3's ratio 9 is above row 2's 6: x2 would make SK2 negative."},
  };
  for (const auto& c : cases) {
    const PivotJudgement judgement = run.choose(c.column, c.row);
    EXPECT_EQ(judgement.verdict, c.verdict) << c.message;
    EXPECT_EQ(judgement.message, c.message);
    EXPECT_EQ(run.pivots(), 0) << "a wrong pivot is not made";
  }
  EXPECT_EQ(run.hint(),
            "The method's choice: x2 enters (reduced cost -5), SK2 leaves (row 2, the minimum "
            "ratio 6).");
  EXPECT_EQ(run.choose(2, 2).message, "x2 enters, SK2 leaves (row 2), pivot element 2.");
  EXPECT_EQ(run.current().table[0][4], q("5/2"));
  const PivotJudgement not_improving = run.choose(4, 1);
  EXPECT_EQ(not_improving.verdict, PivotVerdict::kNotImproving);
  EXPECT_EQ(not_improving.message, "SK2 does not improve Z: its reduced cost is 5/2.");
}

// Any valid pivot is accepted: x1 first (the less negative column) reaches
// the same optimum in three pivots; undo takes them back one by one and
// restart goes back to the start.
TEST(PracticeRun, AnyValidPivotIsMadeAndCanBeTakenBack) {
  const LpModel model = model_of_text(kWyndor);
  PracticeRun run(model, replay_of(model, SolutionMethod::kTableauBigM));
  EXPECT_EQ(run.choose(1, 1).verdict, PivotVerdict::kMade);  // x1 enters, SK1 leaves
  EXPECT_EQ(run.current().table[0][0], 12);
  // x2: ratios 12/2 = 6 in row 2 and 6/2 = 3 in row 3.
  EXPECT_EQ(run.judge(2, 2).message,
            "row 2's ratio 6 is above row 3's 3: x2 would make SK3 negative.");
  EXPECT_EQ(run.choose(2, 3).verdict, PivotVerdict::kMade);
  EXPECT_FALSE(run.ended());
  // SK1 (reduced cost -9/2) enters in row 2 (ratio 6/3 = 2, row 1's 4/1 = 4).
  const MethodPivot hint = run.method_pivot();
  EXPECT_EQ(hint.entering_column, 3);
  EXPECT_EQ(run.choose(hint.entering_column, hint.leaving_row).verdict, PivotVerdict::kMade);
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(run.outcome(), SolveOutcome::kOptimal);
  EXPECT_EQ(run.status(), "Optimal after 3 pivots: x1 = 2, x2 = 6, Z = 36.");
  EXPECT_EQ(run.choose(4, 1).verdict, PivotVerdict::kEnded);
  EXPECT_TRUE(run.undo());
  EXPECT_FALSE(run.ended());
  EXPECT_EQ(run.pivots(), 2);
  EXPECT_EQ(run.current().entering_column, 0);
  run.restart();
  EXPECT_EQ(run.pivots(), 0);
  EXPECT_EQ(run.current().table[0][2], -5);
  EXPECT_FALSE(run.undo());
  // The run as a replay: every table, each pivot with its ratios for the handout.
  run.choose(2, 2);
  run.choose(1, 3);
  const ExactReplay sequence = run.sequence();
  ASSERT_EQ(sequence.steps.size(), 3u);
  EXPECT_EQ(sequence.steps[0].entering_column, 2);
  EXPECT_EQ(sequence.steps[0].ratio[3], 9);
  EXPECT_EQ(sequence.steps[1].judged[1], -3);
  EXPECT_TRUE(sequence.steps[2].ended);
}

// Following the hint at every table takes the method's own pivots: the
// same entering columns and leaving rows as the exact replay of its solve,
// phase by phase, to the same end.
TEST(PracticeRun, TheHintIsTheMethodsOwnChoice) {
  for (const char* text : {kWyndor, kTaha, kLargeCost, kRedundant, kDegenerate, kFreeDecimal,
                           kUnbounded, kInfeasible}) {
    for (const SolutionMethod method : kSimplexMethods) {
      const std::string where = std::string(text) + " by " + solution_method_name(method);
      const LpModel model = model_of_text(text);
      const ExactReplay replay = replay_of(model, method);
      PracticeRun run(model, replay);
      std::vector<std::vector<int>> taken;
      for (int pivot = 0; pivot < 20 && !run.ended(); ++pivot) {
        const MethodPivot hint = run.method_pivot();
        ASSERT_NE(hint.entering_column, 0) << where;
        taken.push_back(
            {static_cast<int>(run.current().phase), hint.entering_column, hint.leaving_row});
        const PivotVerdict verdict = run.choose(hint.entering_column, hint.leaving_row).verdict;
        EXPECT_EQ(verdict, hint.leaving_row != 0 ? PivotVerdict::kMade : PivotVerdict::kUnbounded)
            << where;
        if (hint.leaving_row == 0) taken.back().pop_back();
      }
      std::vector<std::vector<int>> expected;
      for (const ExactStep& step : replay.steps) {
        if (step.entering_column != 0) {
          expected.push_back(
              {static_cast<int>(step.phase), step.entering_column, step.leaving_row});
        }
      }
      const ExactStep& last = replay.steps.back();
      if (last.outcome == SolveOutcome::kUnbounded) {
        // The method's last table: its improving column has no limiting row.
        expected.push_back({static_cast<int>(last.phase), run.method_pivot().entering_column});
        EXPECT_EQ(taken.back().size(), 2u) << where;
        expected.back()[1] = taken.back()[1];
      }
      EXPECT_EQ(taken, expected) << where;
      EXPECT_EQ(run.outcome(), last.outcome) << where;
      if (last.outcome == SolveOutcome::kOptimal) {
        EXPECT_EQ(exact_objective(run.sequence(), run.current()), exact_objective(replay, last))
            << where;
      }
    }
  }
}

// Big-M judges a column by the penalty part of its reduced cost first:
// x1's row 0 entry -10001 (-20000 + 9999 x 1) is not an improving one.
// Columns x1 x2 SP1 AF1 SK1.
TEST(PracticeRun, BigMJudgesThePenaltyPartFirst) {
  const LpModel model = model_of_text(kLargeCost);
  PracticeRun run(model, replay_of(model, SolutionMethod::kTableauBigM));
  EXPECT_EQ(run.shown_entry(0, 1), -10001);
  const PivotJudgement judgement = run.choose(1, 2);
  EXPECT_EQ(judgement.verdict, PivotVerdict::kNotImproving);
  EXPECT_EQ(judgement.message,
            "x1 does not improve Z: its reduced cost is -20000 + 9999 x 1 (its penalty part "
            "decides).");
  EXPECT_EQ(run.hint(),
            "The method's choice: x2 enters (reduced cost -10000), AF1 leaves (row 1, the minimum "
            "ratio 1).");
  EXPECT_EQ(run.choose(2, 1).verdict, PivotVerdict::kMade);
  const PivotJudgement artificial = run.choose(4, 2);
  EXPECT_EQ(artificial.verdict, PivotVerdict::kArtificialColumn);
  EXPECT_EQ(artificial.message, "AF1 is an artificial column: it never enters.");
  // x1 now improves: ratios 3/2 in row 2; row 1's entry -1 does not limit it.
  EXPECT_EQ(run.choose(1, 1).message,
            "row 1 does not limit x1: its entry there is -1, not above 0.");
  EXPECT_EQ(run.choose(1, 2).verdict, PivotVerdict::kMade);
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(run.status(), "Optimal after 2 pivots: x1 = 3/2, x2 = 5/2, Z = 60005/2.");
}

// Phase 1 works on its own row W (the sum of the artificial columns, shown
// minimised): Taha's phase 1 tableau 0 row W reads 9 | 7 4 -1 0 0 0, so SP1
// does not improve W; at its end phase 2 follows from the same basis.
TEST(PracticeRun, PhaseOneHasItsOwnRowZero) {
  const LpModel model = model_of_text(kTaha);
  PracticeRun run(model, replay_of(model, SolutionMethod::kTableauTwoPhase));
  EXPECT_EQ(run.current().phase, SolvePhase::kPhaseOne);
  EXPECT_EQ(run.shown_entry(0, 0), 9);
  EXPECT_EQ(run.shown_entry(0, 1), 7);
  EXPECT_EQ(run.choose(3, 2).message, "SP1 does not improve W: its reduced cost is -1.");
  EXPECT_EQ(run.status(),
            "Phase 1, tableau 0: click the pivot's cell (the entering column, the leaving row).");
  // x2 first, in row 3: its ratios 3, 2 and 2, so row 3 ties with row 2 on the minimum.
  EXPECT_EQ(run.choose(2, 3).verdict, PivotVerdict::kMade);
  EXPECT_TRUE(run.shows_column(4));
  for (int pivot = 0; pivot < 20 && !run.ended(); ++pivot) {
    const MethodPivot hint = run.method_pivot();
    ASSERT_EQ(run.choose(hint.entering_column, hint.leaving_row).verdict, PivotVerdict::kMade);
  }
  EXPECT_EQ(run.current().phase, SolvePhase::kPhaseTwo);
  EXPECT_FALSE(run.shows_column(4));
  EXPECT_EQ(run.status().substr(run.status().find("x1 =")), "x1 = 2/5, x2 = 9/5, Z = 17/5.");
}

// The ends a student's pivots reach: unbounded at an improving column no
// row limits, infeasible with an artificial column above 0.
TEST(PracticeRun, UnboundedAndInfeasibleEnds) {
  const LpModel open = model_of_text(kUnbounded);
  PracticeRun unbounded(open, replay_of(open, SolutionMethod::kTableauTwoPhase));
  for (int pivot = 0; pivot < 20 && !unbounded.ended(); ++pivot) {
    const MethodPivot hint = unbounded.method_pivot();
    unbounded.choose(hint.entering_column, hint.leaving_row != 0 ? hint.leaving_row : 1);
  }
  EXPECT_EQ(unbounded.outcome(), SolveOutcome::kUnbounded);
  EXPECT_EQ(unbounded.status(),
            "Unbounded: an improving column has no positive entry, Z grows without bound.");
  for (const SolutionMethod method :
       {SolutionMethod::kTableauBigM, SolutionMethod::kTableauTwoPhase}) {
    const LpModel empty = model_of_text(kInfeasible);
    PracticeRun infeasible(empty, replay_of(empty, method));
    for (int pivot = 0; pivot < 20 && !infeasible.ended(); ++pivot) {
      const MethodPivot hint = infeasible.method_pivot();
      infeasible.choose(hint.entering_column, hint.leaving_row);
    }
    EXPECT_EQ(infeasible.outcome(), SolveOutcome::kInfeasible) << solution_method_name(method);
  }
}

}  // namespace

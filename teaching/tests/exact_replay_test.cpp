// The exact replay: textbook tableaux in fractions, the tables against the
// model's rows, and the ties and invalid choices it flags.
#include "exact_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact_number.h"
#include "model_reader.h"
#include "recorded_solve.h"
#include "solution_method.h"
#include "teaching_test_support.h"

namespace {

LpModel read_testdata(const std::string& name) {
  LpModel model;
  ModelError error;
  const std::string path = std::string(TEACHING_TESTDATA) + "/" + name;
  EXPECT_EQ(read_model(path, model, error), ModelRead::kRead) << path;
  return model;
}

// Row i of a table over columns 0..N, as fractions.
void expect_row(const std::vector<mpq_class>& row, const std::vector<const char*>& expected,
                const std::string& where) {
  ASSERT_EQ(row.size(), expected.size()) << where;
  for (size_t j = 0; j < row.size(); ++j) {
    EXPECT_EQ(row[j], q(expected[j])) << where << ", column " << j << ": " << row[j].get_str();
  }
}

constexpr SolutionMethod kSimplexMethods[] = {
    SolutionMethod::kTableauBigM, SolutionMethod::kTableauTwoPhase, SolutionMethod::kRevisedBigM,
    SolutionMethod::kRevisedTwoPhase};

TEST(DecimalRational, TheShortestDecimalNotTheBinaryExpansion) {
  const struct {
    double value;
    const char* fraction;
  } cases[] = {{0.1, "1/10"},
               {0.2, "1/5"},
               {2.5, "5/2"},
               {-3.0, "-3"},
               {9999.0, "9999"},
               {1e-7, "1/10000000"},
               {0.0, "0"},
               {1.0 / 3.0, "3333333333333333/10000000000000000"},
               {1e30, "1000000000000000000000000000000"},
               {123.456, "15432/125"}};
  for (const auto& c : cases) {
    EXPECT_EQ(decimal_rational(c.value), q(c.fraction)) << c.value;
  }
  mpq_class parsed;
  EXPECT_TRUE(parse_decimal("-1.5e-2", parsed));
  EXPECT_EQ(parsed, q("-3/200"));
  EXPECT_FALSE(parse_decimal("1e", parsed));
  EXPECT_FALSE(parse_decimal("abc", parsed));
}

// Wyndor Glass (Hillier and Lieberman), max 3x1 + 5x2, by the Big-M
// tableau method; the columns x1 x2 SK1 SK2 SK3, RHS first.
//   tableau 0        RHS  x1  x2 SK1 SK2 SK3   ratio
//     Z                0  -3  -5   0   0   0
//     SK1              4   1   0   1   0   0
//     SK2             12   0  [2]  0   1   0    6   <- x2 enters, SK2 leaves
//     SK3             18   3   2   0   0   1    9
//   tableau 1
//     Z               30  -3   0   0  5/2  0
//     SK1              4   1   0   1   0   0    4
//     x2               6   0   1   0  1/2  0
//     SK3              6  [3]  0   0  -1   1    2   <- x1 enters, SK3 leaves
//   tableau 2 (optimal: x = (2, 6), Z = 36)
//     Z               36   0   0   0  3/2  1
//     SK1              2   0   0   1  1/3 -1/3
//     x2               6   0   1   0  1/2  0
//     x1               2   1   0   0 -1/3  1/3
TEST(ExactReplay, WyndorTableauxInFractions) {
  const ExactReplay replay = replay_of(read_testdata("wyndor.lpx"), SolutionMethod::kTableauBigM);
  ASSERT_EQ(replay.steps.size(), 3u);
  const std::vector<std::vector<std::vector<const char*>>> tables = {
      {{"0", "-3", "-5", "0", "0", "0"},
       {"4", "1", "0", "1", "0", "0"},
       {"12", "0", "2", "0", "1", "0"},
       {"18", "3", "2", "0", "0", "1"}},
      {{"30", "-3", "0", "0", "5/2", "0"},
       {"4", "1", "0", "1", "0", "0"},
       {"6", "0", "1", "0", "1/2", "0"},
       {"6", "3", "0", "0", "-1", "1"}},
      {{"36", "0", "0", "0", "3/2", "1"},
       {"2", "0", "0", "1", "1/3", "-1/3"},
       {"6", "0", "1", "0", "1/2", "0"},
       {"2", "1", "0", "0", "-1/3", "1/3"}}};
  const int entering[] = {2, 1, 0};
  const int leaving[] = {2, 3, 0};
  const std::vector<std::vector<const char*>> ratios = {{"", "", "6", "9"}, {"", "4", "", "2"}, {}};
  for (size_t s = 0; s < tables.size(); ++s) {
    const ExactStep& step = replay.steps[s];
    for (size_t i = 0; i < tables[s].size(); ++i) {
      expect_row(step.table[i], tables[s][i],
                 "tableau " + std::to_string(s) + " row " + std::to_string(i));
    }
    EXPECT_EQ(step.entering_column, entering[s]);
    EXPECT_EQ(step.leaving_row, leaving[s]);
    EXPECT_TRUE(step.notes.empty()) << "tableau " << s;
    for (size_t i = 1; i < ratios[s].size(); ++i) {
      EXPECT_EQ(step.has_ratio[i] != 0, *ratios[s][i] != '\0') << "tableau " << s << " row " << i;
      if (step.has_ratio[i]) {
        EXPECT_EQ(step.ratio[i], q(ratios[s][i]));
      }
    }
  }
  EXPECT_TRUE(replay.steps.back().ended);
  EXPECT_EQ(replay.steps.back().outcome, SolveOutcome::kOptimal);
  EXPECT_EQ(replay.steps.back().basis, (std::vector<int>{0, 3, 2, 1}));
}

// min 4x1 + x2 with 3x1 + x2 = 3, 4x1 + 3x2 >= 6, x1 + 2x2 <= 4 (Taha), by
// the two-phase tableau method; columns x1 x2 SP1 AF1 AF2 SK1.
//   phase 1, tableau 0 (row 0 as kept, maximising minus AF1 + AF2)
//     Z       -9  -7  -4   1   0   0   0
//     AF1      3  [3]  1   0   1   0   0    1   <- x1 enters, AF1 leaves
//     AF2      6   4   3  -1   0   1   0   3/2
//     SK1      4   1   2   0   0   0   1   4
//   phase 1, tableau 1
//     Z       -2   0 -5/3  1  7/3  0   0
//     x1       1   1  1/3  0  1/3  0   0    3
//     AF2      2   0 [5/3] -1 -4/3  1   0   6/5  <- x2 enters, AF2 leaves
//     SK1      3   0  5/3  0 -1/3  0   1   9/5
//   phase 1, tableau 2: Z 0, every artificial column out
//     x1     3/5   1   0  1/5  3/5 -1/5  0
//     x2     6/5   0   1 -3/5 -4/5  3/5  0
//     SK1      1   0   0   1    1   -1  1
//   phase 2, tableau 0: costs 4, 1 priced out
//     Z    -18/5   0   0 -1/5  .    .   0      <- SP1 enters, SK1 leaves (ratios 3, -, 1)
//   phase 2, tableau 1 (optimal: x = (2/5, 9/5), Z = 17/5)
//     Z    -17/5   0   0   0   .    .  1/5
//     x1     2/5   1   0   0   .    . -1/5
//     x2     9/5   0   1   0   .    .  3/5
//     SP1      1   0   0   1   1   -1   1
TEST(ExactReplay, TwoPhaseTableauxInFractions) {
  const LpModel model = read_testdata("radiation.lpx");
  const ExactReplay replay = replay_of(model, SolutionMethod::kTableauTwoPhase);
  ASSERT_EQ(replay.steps.size(), 5u);
  const ExactStep* s = replay.steps.data();
  EXPECT_EQ(s[0].phase, SolvePhase::kPhaseOne);
  expect_row(s[0].table[0], {"-9", "-7", "-4", "1", "0", "0", "0"}, "phase 1 tableau 0 row 0");
  expect_row(s[0].table[1], {"3", "3", "1", "0", "1", "0", "0"}, "phase 1 tableau 0 row 1");
  EXPECT_EQ(s[0].entering_column, 1);
  EXPECT_EQ(s[0].leaving_row, 1);
  EXPECT_EQ(s[0].ratio[2], q("3/2"));
  expect_row(s[1].table[0], {"-2", "0", "-5/3", "1", "7/3", "0", "0"}, "phase 1 tableau 1 row 0");
  expect_row(s[1].table[2], {"2", "0", "5/3", "-1", "-4/3", "1", "0"}, "phase 1 tableau 1 row 2");
  EXPECT_EQ(s[1].entering_column, 2);
  EXPECT_EQ(s[1].leaving_row, 2);
  EXPECT_EQ(s[1].ratio[2], q("6/5"));
  EXPECT_EQ(s[1].ratio[3], q("9/5"));
  expect_row(s[2].table[1], {"3/5", "1", "0", "1/5", "3/5", "-1/5", "0"}, "phase 1 end row 1");
  expect_row(s[2].table[2], {"6/5", "0", "1", "-3/5", "-4/5", "3/5", "0"}, "phase 1 end row 2");
  EXPECT_EQ(s[2].table[0][0], 0);
  EXPECT_TRUE(s[2].ended);
  EXPECT_EQ(s[3].phase, SolvePhase::kPhaseTwo);
  EXPECT_EQ(s[3].table[0][0], q("-18/5"));
  EXPECT_EQ(s[3].table[0][3], q("-1/5"));
  EXPECT_EQ(s[3].entering_column, 3);
  EXPECT_EQ(s[3].leaving_row, 3);
  EXPECT_FALSE(s[3].has_ratio[2]);
  EXPECT_EQ(s[3].ratio[1], q("3"));
  expect_row(s[4].table[1], {"2/5", "1", "0", "0", "2/5", "0", "-1/5"}, "optimum row 1");
  expect_row(s[4].table[2], {"9/5", "0", "1", "0", "-1/5", "0", "3/5"}, "optimum row 2");
  expect_row(s[4].table[3], {"1", "0", "0", "1", "1", "-1", "1"}, "optimum row 3");
  EXPECT_EQ(exact_objective(replay, s[4]), q("17/5"));
  EXPECT_EQ(s[4].outcome, SolveOutcome::kOptimal);
}

// The optimum of each textbook model by every method, with the basis
// inverse and the pricing vector (maximisation form) of the optimal basis.
// Wyndor: B^-1 over SK1 SK2 SK3 is the optimal tableau's slack columns, and
// pi = (0, 3/2, 1): 4x0 + 12x3/2 + 18x1 = 36 = Z. Taha: basis x1, x2, SP1
// by rows, B^-1 from the columns AF1 AF2 SK1, pi = c'B B^-1 with
// c'B = (-4, -1, 0): (-7/5, 0, 1/5), and 3(-7/5) + 4(1/5) = -17/5.
// Free decimal model: y = 7/2 bounds x1 - y/2 <= 4 at x1 = 23/4; Z = 51/40.
TEST(ExactReplay, TextbookOptimaByEveryMethod) {
  const struct {
    const char* file;
    std::vector<const char*> x;
    const char* z;
    std::vector<std::vector<const char*>> inverse;  // rows 1..m, empty: not checked
    std::vector<const char*> prices;
  } cases[] = {
      {"wyndor.lpx",
       {"2", "6"},
       "36",
       {{"1", "1/3", "-1/3"}, {"0", "1/2", "0"}, {"0", "-1/3", "1/3"}},
       {"0", "3/2", "1"}},
      {"radiation.lpx", {"2/5", "9/5"}, "17/5", {}, {"-7/5", "0", "1/5"}},
      {"free_decimal.lpx", {"23/4", "7/2"}, "51/40", {}, {"0", "1/10", "1/4"}},
  };
  for (const auto& c : cases) {
    for (const SolutionMethod method : kSimplexMethods) {
      const std::string where = std::string(c.file) + " by " + solution_method_name(method);
      const ExactReplay replay = replay_of(read_testdata(c.file), method);
      ASSERT_FALSE(replay.steps.empty()) << where;
      const ExactStep& last = replay.steps.back();
      EXPECT_TRUE(last.ended) << where;
      EXPECT_EQ(last.outcome, SolveOutcome::kOptimal) << where;
      const std::vector<mpq_class> x = exact_point(replay, last);
      for (size_t j = 0; j < c.x.size(); ++j)
        EXPECT_EQ(x[j + 1], q(c.x[j])) << where << " x" << j + 1;
      EXPECT_EQ(exact_objective(replay, last), q(c.z)) << where;
      const std::vector<mpq_class> prices = exact_prices(replay, last);
      for (size_t k = 0; k < c.prices.size(); ++k) {
        EXPECT_EQ(prices[k + 1], q(c.prices[k])) << where << " pi" << k + 1;
      }
      if (c.inverse.empty()) continue;
      const ExactTable inverse = exact_basis_inverse(replay, last);
      for (size_t i = 0; i < c.inverse.size(); ++i) {
        for (size_t k = 0; k < c.inverse[i].size(); ++k) {
          EXPECT_EQ(inverse[i + 1][k + 1], q(c.inverse[i][k]))
              << where << " B^-1 " << i + 1 << k + 1;
        }
      }
    }
  }
}

// The normalised rows the replay builds from the model: mirror column,
// the negated row, the decimals as fractions, the slack columns.
TEST(ExactReplay, ConstraintRowsFromTheModelsDecimals) {
  const ExactReplay replay =
      replay_of(read_testdata("free_decimal.lpx"), SolutionMethod::kTableauBigM);
  // Columns x1 y -y SK1 SK2 SK3; row 2 (-x1 + 0.5y >= -4) multiplied by -1.
  expect_row(replay.rows[1], {"10", "1", "1", "-1", "1", "0", "0"}, "row 1");
  expect_row(replay.rows[2], {"4", "1", "-1/2", "1/2", "0", "1", "0"}, "row 2");
  expect_row(replay.rows[3], {"7/2", "0", "1", "-1", "0", "0", "1"}, "row 3");
  expect_row(replay.steps.front().cost, {"0", "1/10", "1/5", "-1/5", "0", "0", "0"}, "costs");
}

// Every table of every replay is B^-1 times the model's rows: the basis
// columns of the normalised rows times rows 1..m give those rows back
// exactly, and row 0 is pi times the rows less the costs.
TEST(ExactReplay, EveryTableTimesItsBasisGivesTheModelsRows) {
  for (const char* file : {"wyndor.lpx", "radiation.lpx", "free_decimal.lpx"}) {
    for (const SolutionMethod method : kSimplexMethods) {
      const std::string where = std::string(file) + " by " + solution_method_name(method);
      const ExactReplay replay = replay_of(read_testdata(file), method);
      EXPECT_TRUE(replay.complete) << where;
      const int m = replay.layout.m;
      const int N = replay.layout.column_count;
      for (const ExactStep& step : replay.steps) {
        const std::vector<mpq_class> prices = exact_prices(replay, step);
        for (int j = 0; j <= N; ++j) {
          for (int i = 1; i <= m; ++i) {
            mpq_class sum = 0;
            for (int k = 1; k <= m; ++k) sum += replay.rows[i][step.basis[k]] * step.table[k][j];
            EXPECT_EQ(sum, replay.rows[i][j])
                << where << " pass " << step.pass << " row " << i << " column " << j;
          }
          mpq_class priced = j == 0 ? mpq_class(0) : mpq_class(-step.cost[j]);
          for (int i = 1; i <= m; ++i) priced += prices[i] * replay.rows[i][j];
          EXPECT_EQ(priced, step.table[0][j]) << where << " pass " << step.pass << " column " << j;
        }
      }
    }
  }
}

// Ties and choices that do not hold in exact arithmetic are noted at the
// step that makes them (or, for an infeasible basic solution, shows it).
TEST(ExactReplay, TiesAndInexactChoicesAreFlagged) {
  const struct {
    const char* text;
    size_t step;
    ExactNoteKind kind;
    std::vector<int> others;
  } cases[] = {
      // x1 and x2 both at -1 in row Z: x1 enters, x2 ties.
      {"Column tie\nmax x1 + x2;\ns.t.\nx1 < 2;\nx2 < 3;\nend\n",
       0,
       ExactNoteKind::kEnteringTie,
       {2}},
      // x1 enters, both rows at ratio 2: row 1 leaves, row 2 ties.
      {"Row tie\nmax 2x1 + x2;\ns.t.\nx1 + x2 < 2;\nx1 < 2;\nend\n",
       0,
       ExactNoteKind::kLeavingTie,
       {2}},
      // Row 1 has the smaller ratio (1 against 1 + 1/20000000000), but its
      // pivot is tiny beside row 2's, whose ratio lies within the ratio
      // test's tolerance: the method takes row 2, which leaves SK1 at
      // -1/20000000000 in the next table.
      {"Harris\nmax x1;\ns.t.\nx1 < 1;\n2000x1 < 2000.0000001;\nend\n",
       0,
       ExactNoteKind::kLeavingNotMinimum,
       {1}},
      {"Harris\nmax x1;\ns.t.\nx1 < 1;\n2000x1 < 2000.0000001;\nend\n",
       1,
       ExactNoteKind::kBasicValueNegative,
       {1}},
  };
  for (const auto& c : cases) {
    for (const SolutionMethod method : kSimplexMethods) {
      const std::string where = std::string(c.text) + " by " + solution_method_name(method);
      const ExactReplay replay = replay_of(model_of_text(c.text), method);
      ASSERT_GT(replay.steps.size(), c.step) << where;
      const ExactStep& step = replay.steps[c.step];
      ASSERT_EQ(step.notes.size(), 1u) << where;
      EXPECT_EQ(step.notes[0].kind, c.kind) << where;
      EXPECT_EQ(step.notes[0].others, c.others) << where;
    }
  }
}

// Big-M once every basic artificial column is 0 judges the columns by the
// model's costs alone and holds those columns at 0: v2 enters on its cost
// part (-10; the row Z with the penalty holds 309959) and leaves AF1 at 0
// on a negative pivot, neither of them noted as invalid. Rows 2..4 state
// v1 = 1 three times; after v1 enters in row 1 every artificial row is 0.
TEST(ExactReplay, HeldArtificialsAreJudgedByTheModelsCosts) {
  const LpModel model = model_of_text(
      "Redundant\nmax - 2v1 + 4v2;\ns.t.\n1v1 + 3v2 < 1;\n5v1 + 3v2 = 5;\n3v1 - 1v2 = 3;\n"
      "3v1 = 3;\nend\n");
  for (const SolutionMethod method : {SolutionMethod::kTableauBigM, SolutionMethod::kRevisedBigM}) {
    const ExactReplay replay = replay_of(model, method);
    ASSERT_EQ(replay.steps.size(), 3u) << solution_method_name(method);
    const ExactStep& held = replay.steps[1];
    EXPECT_TRUE(held.cost_part_decides);
    EXPECT_EQ(held.entering_column, 2);
    EXPECT_EQ(held.judged[2], -10);
    EXPECT_EQ(held.table[0][2], 309959);
    EXPECT_EQ(held.ratio[held.leaving_row], 0);
    for (const ExactNote& note : held.notes) {
      EXPECT_EQ(note.kind, ExactNoteKind::kLeavingTie) << solution_method_name(method);
    }
    EXPECT_EQ(exact_objective(replay, replay.steps.back()), q("-2"));
  }
}

}  // namespace

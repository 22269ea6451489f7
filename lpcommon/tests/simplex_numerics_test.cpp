// The numerical safeguards the simplex methods share: the basis factorisation
// and its certificates, the ratio test's tolerances and tie rules, and the
// counters of progress.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "basis_factor.h"
#include "simplex_rules.h"
#include "working_lp.h"

namespace {

// Rows 1..m over columns 0..N (column 0 the right-hand side), as a table.
class TableColumns : public WorkingColumnsView {
 public:
  explicit TableColumns(std::vector<std::vector<double>> rows) : rows_(std::move(rows)) {}
  double entry(int i, int j) const override { return rows_[i][j]; }

 private:
  std::vector<std::vector<double>> rows_;  // row 0 unused
};

// A working problem of m rows and N columns with the given basis; the
// columns in `artificial` are artificial ones.
WorkingLp working(int m, int N, std::vector<int> basis, std::vector<int> artificial = {}) {
  WorkingLp lp;
  lp.m = m;
  lp.column_count = N;
  lp.basis = basis;
  lp.is_artificial.assign(N + 1, 0);
  for (int c : artificial) lp.is_artificial[c] = 1;
  lp.nonbasic.assign(1, 0);
  for (int j = 1; j <= N; ++j) {
    bool basic = false;
    for (int k = 1; k <= m; ++k) basic = basic || basis[k] == j;
    if (!basic) lp.nonbasic.push_back(j);
  }
  lp.nonbasic_count = N - m;
  return lp;
}

// max 3x1 + 2x2 s.t. x1 + x2 + s1 = 4, x1 + 3x2 + s2 = 6 (columns x1, x2, s1, s2).
const TableColumns kSample({{}, {4, 1, 1, 1, 0}, {6, 1, 3, 0, 1}});
const std::vector<double> kSampleCost{0, 3, 2, 0, 0};

TEST(BasisFactor, SolvesBothWaysAndInvertsABadlyScaledBasis) {
  // Rows a million times apart, and a zero first pivot that needs a row interchange.
  const TableColumns columns({{}, {1e6, 0, 2e6, 0}, {3, 1, 1, 0}, {1e-6, 0, 0, 1e-6}});
  const WorkingLp lp = working(3, 3, {0, 1, 2, 3});
  BasisFactor factor;
  ASSERT_TRUE(factor.factorise(lp, columns));
  std::vector<double> x{0, 1e6, 3, 1e-6};
  factor.solve(x);  // B = [[0, 2e6, 0], [1, 1, 0], [0, 0, 1e-6]]
  EXPECT_NEAR(x[1], 2.5, 1e-12);
  EXPECT_NEAR(x[2], 0.5, 1e-12);
  EXPECT_NEAR(x[3], 1.0, 1e-12);
  std::vector<double> y{0, 1, 2, 3};
  factor.solve_transposed(y);  // B^T y = (1, 2, 3)
  EXPECT_NEAR(y[2] * 1 + y[1] * 0, 1.0, 1e-12);
  EXPECT_NEAR(y[1] * 2e6 + y[2], 2.0, 1e-9);
  EXPECT_NEAR(y[3] * 1e-6, 3.0, 1e-9);
  Table inverse(4, 4);
  factor.invert(inverse);
  EXPECT_NEAR(inverse[1][2], 1.0, 1e-12);
  EXPECT_NEAR(inverse[2][1], 5e-7, 1e-18);
  EXPECT_NEAR(inverse[3][3], 1e6, 1e-6);
}

TEST(BasisFactor, RefusesASingularBasis) {
  const TableColumns columns({{}, {1, 1, 2, 0}, {2, 2, 4, 0}, {1, 0, 0, 1}});
  BasisFactor factor;
  EXPECT_FALSE(factor.factorise(working(3, 3, {0, 1, 2, 3}), columns));
}

TEST(Certificate, TellsAnOptimumFromTheBasesThatAreNot) {
  struct Case {
    std::vector<int> basis;
    Certificate expected;
  };
  const Case cases[] = {
      {{0, 1, 4}, Certificate::kCertified},      // x1 = 4, s2 = 2: the optimum, Z = 12
      {{0, 3, 4}, Certificate::kImproving},      // the slack basis: x1 improves
      {{0, 2, 1}, Certificate::kImproving},      // x1 = 3, x2 = 1: Z = 11, s1 improves
      {{0, 2, 4}, Certificate::kNegativeValue},  // x2 = 4 leaves s2 = -6
  };
  for (const Case& c : cases) {
    const WorkingLp lp = working(2, 4, c.basis);
    EXPECT_EQ(certify_optimum(lp, kSample, kSampleCost.data(), 1e-9), c.expected)
        << c.basis[1] << " " << c.basis[2];
  }
}

TEST(Certificate, InfeasibilityOnlyWellBeyondRounding) {
  // x1 + a1 = 1 with a1 artificial: x1 may enter and lower a1, so the basis {a1}
  // is not phase 1's optimum.
  const TableColumns columns({{}, {1, 1, 1}});
  WorkingLp lp = working(1, 2, {0, 2}, {2});
  lp.zero_tolerance.assign(3, 1e-9);
  EXPECT_EQ(certify_infeasible(lp, columns), Certificate::kImproving);
  // A row that is violated by rounding only proves nothing.
  const TableColumns barely({{}, {1e-10, -1, 1}});
  EXPECT_EQ(certify_infeasible(lp, barely), Certificate::kBarelyInfeasible);
  // -x1 + a1 = 1: raising x1 only raises a1, so phase 1 is at its optimum with a1 = 1.
  const TableColumns proven({{}, {1, -1, 1}});
  EXPECT_EQ(certify_infeasible(lp, proven), Certificate::kCertified);
}

TEST(Certificate, RayNeedsAColumnWithoutLimitingRow) {
  // Slack basis of x1 - x2 + s1 = 1, x1 - 2x2 + s2 = 2: x2 is a ray, x1 is not.
  const TableColumns columns({{}, {1, 1, -1, 1, 0}, {2, 1, -2, 0, 1}});
  const WorkingLp lp = working(2, 4, {0, 3, 4});
  const std::vector<char> held(3, 0);
  EXPECT_EQ(certify_ray(lp, columns, 2, held), Certificate::kCertified);
  EXPECT_EQ(certify_ray(lp, columns, 1, held), Certificate::kNoRay);
}

TEST(Certificate, RayNeedsAnImprovingColumn) {
  // Slack basis of x1 - x2 + s1 = 1, x1 - 2x2 + s2 = 2: the edge of x2 is a
  // ray, which proves the model unbounded only when raising x2 improves it.
  const TableColumns columns({{}, {1, 1, -1, 1, 0}, {2, 1, -2, 0, 1}});
  const WorkingLp lp = working(2, 4, {0, 3, 4});
  const std::vector<char> held(3, 0);
  struct Case {
    std::vector<double> cost;  // maximisation form, by column 0..4
    Certificate expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1, 0, 0}, Certificate::kCertified},         // max x2
      {{0, 0, 0, 0, 0}, Certificate::kNotImproving},      // nothing to gain
      {{0, 0, 1e-12, 0, 0}, Certificate::kNotImproving},  // rounding noise
      {{0, 0, -1, 0, 0}, Certificate::kNotImproving},     // raising x2 costs
  };
  for (const Case& c : cases) {
    EXPECT_EQ(certify_ray(lp, columns, 2, held, c.cost.data(), kOptimalityTolerance), c.expected);
  }
}

// max x1 s.t. x1 + s1 = 4, x1 + s2 = 4.5, x1 + x2 + s3 = 1e16 (columns
// x1, x2, s1, s2, s3): row 3 never binds, and its slack of about 1e16 is a
// basic value of every basis that holds it.
const TableColumns kHugeRow({{}, {4, 1, 0, 1, 0, 0}, {4.5, 1, 0, 0, 1, 0}, {1e16, 1, 1, 0, 0, 1}});
const std::vector<double> kHugeRowCost{0, 1, 0, 0, 0, 0};

TEST(Certificate, JudgesEveryRowAndValueBesideItsOwnSizeBesideAHugeRow) {
  struct Case {
    std::vector<int> basis;
    std::vector<double> held;  // the solution the method holds, by basis position
    Certificate expected;
  };
  const Case cases[] = {
      // x1 = 4 (row 1), s2 = 0.5, s3 = 1e16 - 4: the optimum, Z = 4.
      {{0, 1, 4, 5}, {0, 4, 0.5, 1e16 - 4}, Certificate::kCertified},
      // x1 = 4.5 from row 2 breaks row 1: s1 = -0.5, beside s3's 1e16.
      {{0, 3, 1, 5}, {0, -0.5, 4.5, 1e16 - 4.5}, Certificate::kNegativeValue},
      // The optimal basis, but the held point x1 = 4.5 breaks row 1 by 0.5.
      {{0, 1, 4, 5}, {0, 4.5, 0.5, 1e16 - 4}, Certificate::kRowsViolated},
  };
  for (const Case& c : cases) {
    const WorkingLp lp = working(3, 5, c.basis);
    Table held(4, 1);
    for (int k = 1; k <= 3; ++k) held[k][0] = c.held[k];
    EXPECT_EQ(certify_optimum(lp, kHugeRow, kHugeRowCost.data(), 1e-9, &held), c.expected)
        << c.basis[1] << " " << c.basis[2] << " " << c.basis[3];
  }
}

TEST(Certificate, JudgesABasicValueBesideTheTermsItIsMadeOf) {
  struct Case {
    std::vector<int> basis;
    std::vector<double> x;  // by basis position
    bool nonnegative;
  };
  const Case cases[] = {
      {{0, 1, 4, 5}, {0, 4, 0.5, 1e16 - 4}, true},
      // s1 = -0.5 is no rounding of its row's terms of 4.5, however large s3.
      {{0, 3, 1, 5}, {0, -0.5, 4.5, 1e16 - 4.5}, false},
      {{0, 3, 1, 5}, {0, -1e-12, 4.5, 1e16 - 4.5}, true},
      // s2 = 4.5 - x1 is made of the terms of rows 1 and 2.
      {{0, 1, 2, 4}, {0, 4, 1e16 - 4, -2.0}, false},
      // s3 is made of terms of 1e16: -2 is within their rounding, -1e8 is not.
      {{0, 1, 4, 5}, {0, 4, 0.5, -2.0}, true},
      {{0, 1, 4, 5}, {0, 4, 0.5, -1e8}, false},
  };
  for (const Case& c : cases) {
    const WorkingLp lp = working(3, 5, c.basis);
    EXPECT_EQ(basic_values_nonnegative(lp, kHugeRow, nullptr, c.x), c.nonnegative)
        << c.basis[1] << " " << c.basis[2] << " " << c.basis[3] << ": " << c.x[1] << " " << c.x[3];
  }
}

TEST(BasisFactor, RefinedSolutionMeetsEveryRowBesideAHugeRightHandSide) {
  // The huge row first, so that partial pivoting eliminates with it: a plain
  // solve leaves rounding of 1e16 in x1 and x2 (x1 = 2, x2 = 1.5 exactly).
  const TableColumns columns({{}, {1e16, 1, 1, 1}, {6.5, 1, 3, 0}, {0.5, 1, -1, 0}});
  const WorkingLp lp = working(3, 3, {0, 1, 2, 3});
  BasisFactor factor;
  ASSERT_TRUE(factor.factorise(lp, columns));
  std::vector<double> x{0, 1e16, 6.5, 0.5};
  factor.solve(x);
  EXPECT_GT(basic_solution_residual(lp, columns, x), kResidualTolerance);
  refine_basic_solution(lp, columns, factor, x);
  EXPECT_LE(basic_solution_residual(lp, columns, x), kResidualTolerance);
  EXPECT_NEAR(x[1], 2.0, 1e-9);
  EXPECT_NEAR(x[2], 1.5, 1e-9);
}

TEST(SparseColumns, MeasureHowFarHeldValuesAreFromTheModels) {
  // Basis x1, x2 of x1 + x2 + s1 = 4, x1 + 3x2 + s2 = 6: s1 is
  // (1.5, -0.5) in basis terms.
  const WorkingLp lp = working(2, 4, {0, 1, 2});
  SparseColumns model;
  model.build(lp, kSample);
  const std::vector<double> exact{0, 1.5, -0.5};
  EXPECT_LE(model.column_residual(lp, 3, exact.data()), 1e-15);
  const std::vector<double> drifted{0, 1.5, -0.5 + 1e-4};
  EXPECT_GT(model.column_residual(lp, 3, drifted.data()), kColumnResidualTolerance);
  // The basic solution x1 = 3, x2 = 1 meets both rows; a drifted one does not.
  Table values(3, 1);
  values[1][0] = 3.0;
  values[2][0] = 1.0;
  EXPECT_LE(model.solution_residual(lp, values), 1e-15);
  values[2][0] = 1.0 + 1e-6;
  EXPECT_GT(model.solution_residual(lp, values), kResidualTolerance);
}

// What happens to a solve's basis in the steps of the sound-basis tests.
enum class BasisStep {
  kNote,            // the passes reach `basis` with a feasible basic solution
  kNoteInfeasible,  // the same with a basic value below 0
  kKeep,            // `basis` is kept as sound (a recomputation that went well)
  kBack,            // a backtrack to the sound basis
  kEnd,             // the run of passes ends
};

// Sets the basis of `lp` to `basis`, with the other columns nonbasic.
void set_basis(WorkingLp& lp, const std::vector<int>& basis) {
  const WorkingLp fresh = working(lp.m, lp.column_count, basis);
  lp.basis = fresh.basis;
  lp.nonbasic = fresh.nonbasic;
}

TEST(SoundBasis, SettledLateAsIfFactorisedWhenNoted) {
  // x1 + 2x2 + s1 = 4, x1 + 2x2 + s2 = 6: a basis with x1 and x2 is singular.
  const TableColumns columns({{}, {4, 1, 2, 1, 0}, {6, 1, 2, 0, 1}});
  const std::vector<int> start{0, 3, 4}, a{0, 1, 4}, b{0, 2, 3}, singular{0, 1, 2};
  using S = BasisStep;
  struct Step {
    BasisStep step;
    std::vector<int> basis;
  };
  const std::vector<std::vector<Step>> cases = {
      {{S::kNote, a}, {S::kBack, {}}},
      {{S::kNote, a}, {S::kNote, singular}, {S::kBack, {}}},
      {{S::kNote, singular}, {S::kBack, {}}},
      {{S::kNoteInfeasible, a}, {S::kBack, {}}},
      {{S::kBack, {}}, {S::kNote, a}, {S::kKeep, b}, {S::kBack, {}}, {S::kBack, {}}},
      {{S::kBack, {}}, {S::kNote, singular}, {S::kKeep, b}, {S::kBack, {}}},
      {{S::kBack, {}}, {S::kNote, b}, {S::kEnd, {}}, {S::kKeep, a}, {S::kBack, {}}},
      {{S::kBack, {}}, {S::kNote, singular}, {S::kEnd, {}}, {S::kBack, {}}},
      {{S::kBack, {}},
       {S::kBack, {}},
       {S::kBack, {}},
       {S::kBack, {}},
       {S::kBack, {}},
       {S::kNote, b},
       {S::kNote, a},
       {S::kBack, {}}},
  };
  Table feasible(3, 1), infeasible(3, 1);
  feasible[1][0] = feasible[2][0] = 1.0;
  infeasible[1][0] = -1.0;
  for (std::size_t c = 0; c < cases.size(); ++c) {
    // `late` notes the bases, `at_once` settles each as it is noted.
    WorkingLp late = working(2, 4, start), at_once = working(2, 4, start);
    for (WorkingLp* lp : {&late, &at_once}) {
      lp->pivot_tolerance = kPivotTolerance;
      keep_sound_basis(*lp, columns);
    }
    for (std::size_t k = 0; k < cases[c].size(); ++k) {
      const Step& step = cases[c][k];
      bool went_back[2] = {false, false};
      for (int which = 0; which < 2; ++which) {
        WorkingLp& lp = which == 0 ? late : at_once;
        switch (step.step) {
          case S::kNote:
          case S::kNoteInfeasible:
            set_basis(lp, step.basis);
            note_basis_if_feasible(lp, columns, step.step == S::kNote ? feasible : infeasible);
            if (&lp == &at_once) settle_sound_basis(lp, columns);
            break;
          case S::kKeep:
            set_basis(lp, step.basis);
            keep_sound_basis(lp, columns);
            break;
          case S::kBack:
            went_back[which] = return_to_sound_basis(lp, columns);
            break;
          case S::kEnd:
            forget_noted_bases(lp, columns);
            break;
        }
      }
      SCOPED_TRACE(testing::Message() << "case " << c << ", step " << k);
      EXPECT_EQ(went_back[0], went_back[1]);
      EXPECT_EQ(late.basis, at_once.basis);
      EXPECT_EQ(late.nonbasic, at_once.nonbasic);
      EXPECT_EQ(late.total_backtracks, at_once.total_backtracks);
      // The backtracks a noted basis clears count until it is settled.
      if (!late.noted_bases.empty()) continue;
      EXPECT_EQ(late.backtracks, at_once.backtracks);
      EXPECT_EQ(late.sound_basis, at_once.sound_basis);
    }
  }
  // The first case goes back to the noted basis, the third to the start.
  WorkingLp lp = working(2, 4, start);
  keep_sound_basis(lp, columns);
  set_basis(lp, singular);
  note_basis_if_feasible(lp, columns, feasible);
  set_basis(lp, a);
  ASSERT_TRUE(return_to_sound_basis(lp, columns));
  EXPECT_EQ(lp.basis, start);
  set_basis(lp, a);
  note_basis_if_feasible(lp, columns, feasible);
  set_basis(lp, b);
  ASSERT_TRUE(return_to_sound_basis(lp, columns));
  EXPECT_EQ(lp.basis, a);
  EXPECT_EQ(lp.backtracks, 1);
}

TEST(SoundBasis, NotesAtMostTheLimitAndKeepsTheNewest) {
  const TableColumns columns({{}, {4, 1, 2, 1, 0}, {6, 1, 2, 0, 1}});
  WorkingLp lp = working(2, 4, {0, 3, 4});
  keep_sound_basis(lp, columns);
  Table feasible(3, 1);
  for (std::size_t k = 0; k <= kNotedBasesLimit; ++k) {
    set_basis(lp, k % 2 == 0 ? std::vector<int>{0, 1, 4} : std::vector<int>{0, 2, 3});
    note_basis_if_feasible(lp, columns, feasible);
    EXPECT_LE(lp.noted_bases.size(), kNotedBasesLimit);
  }
  // The limit settled the first ones (the last of them {2, 3}); one is noted since.
  EXPECT_EQ(lp.noted_bases.size(), 1u);
  EXPECT_EQ(lp.sound_basis, (std::vector<int>{0, 2, 3}));
  settle_sound_basis(lp, columns);
  EXPECT_EQ(lp.sound_basis, (std::vector<int>{0, 1, 4}));
  EXPECT_TRUE(lp.noted_bases.empty());
}

TEST(TinyPivot, IsJudgedBesideTheLargestEntryOfTheColumn) {
  const std::vector<double> entry{0, 1e-12, -3, 0.5};
  auto at = [&](int i) { return entry[i]; };
  EXPECT_TRUE(tiny_pivot(3, at, 1, kPivotTolerance));
  EXPECT_FALSE(tiny_pivot(3, at, 3, kPivotTolerance));
  EXPECT_TRUE(tiny_pivot(3, at, 3, 0.5));
}

TEST(BarredColumns, KeepTheColumnsThatNeverEnterWhenCleared) {
  const std::vector<char> artificial{0, 0, 1, 0};
  BarredColumns barred(artificial);
  EXPECT_FALSE(barred.any());
  barred.bar(3);
  EXPECT_TRUE(barred.any());
  EXPECT_EQ(barred.flags(), (std::vector<char>{0, 0, 1, 1}));
  barred.clear();
  EXPECT_FALSE(barred.any());
  EXPECT_EQ(barred.flags(), artificial);
}

// The ratio test on a column `entry` with basic values `value`.
int leaving(const std::vector<double>& value, const std::vector<double>& entry,
            const std::vector<int>* tie_basis = nullptr) {
  const int m = static_cast<int>(value.size()) - 1;
  return choose_leaving_row(
      m, [&](int i) { return value[i]; }, [&](int i) { return entry[i]; }, no_zero_artificial,
      kRatioStart, tie_basis, kRatioTolerance);
}

TEST(RatioTest, TieRulesAndPivotSizes) {
  // Equal ratios: the first row, as the textbook rule has it.
  EXPECT_EQ(leaving({0, 2, 4}, {0, 1, 2}), 1);
  // A tiny pivot beside a near-tied large one: the large one leaves.
  EXPECT_EQ(leaving({0, 0, 0}, {0, 1e-5, 1}), 2);
  // Pivots of 1 and 5 are both fine: the first row of the tie.
  EXPECT_EQ(leaving({0, 0, 0}, {0, 1, 5}), 1);
  // An entry below the pivot tolerance limits only when nothing else does.
  EXPECT_EQ(leaving({0, 1, 100}, {0, 1e-12, 1}), 2);
  EXPECT_EQ(leaving({0, 1, 100}, {0, 1e-12, -1}), 1);
  // Under Bland's rule, ties go to the lowest basic column among sound pivots.
  const std::vector<int> basis{0, 7, 3, 5};
  EXPECT_EQ(leaving({0, 0, 0, 0}, {0, 1, 1, 1}, &basis), 2);
  EXPECT_EQ(leaving({0, 0, 0, 0}, {0, 1, 1e-5, 1}, &basis), 3);
  // No positive entry: no row.
  EXPECT_EQ(leaving({0, 1, 1}, {0, -1, 0}), 0);
}

TEST(RatioTest, LexicographicTiesFollowTheFormerBasis) {
  // With B0 the current basis (rows of the unit matrix), the lexicographic
  // rule picks the tied row with the highest position.
  const std::vector<double> value{0, 0, 0, 0};
  const std::vector<double> entry{0, 2, 1, 3};
  auto lex = [](int i, int k) { return i == k ? 1.0 : 0.0; };
  const int row = choose_leaving_row(
      3, [&](int i) { return value[i]; }, [&](int i) { return entry[i]; }, no_zero_artificial,
      kRatioStart, nullptr, kRatioTolerance, kPivotTolerance, lex);
  EXPECT_EQ(row, 3);
}

TEST(StallCounter, CountsRoundingAsNoProgressAndKeepsTheBest) {
  StallCounter stall(10.0);
  stall.record(10.0 + 1e-13);  // rounding
  EXPECT_EQ(stall.count(), 1);
  EXPECT_EQ(stall.idle(), 1);
  stall.record(9.0);  // a step back: changed, but no new best
  EXPECT_EQ(stall.count(), 0);
  EXPECT_EQ(stall.idle(), 2);
  stall.record(11.0);
  EXPECT_EQ(stall.idle(), 0);
  // Under the penalty the penalty part comes first.
  StallCounter parts(0.0, -5.0);
  parts.record(-100.0, -4.0);
  EXPECT_EQ(parts.idle(), 0);
  parts.record(50.0, -4.5);
  EXPECT_EQ(parts.idle(), 1);
}

TEST(StallCounter, LexicographicTurnsDoubleInLength) {
  const int m = 10;
  const long t = lexicographic_after(m);
  EXPECT_FALSE(lexicographic_turn(t - 1, m));
  EXPECT_TRUE(lexicographic_turn(t, m));
  EXPECT_TRUE(lexicographic_turn(3 * t - 1, m));
  EXPECT_FALSE(lexicographic_turn(3 * t, m));
  EXPECT_FALSE(lexicographic_turn(7 * t - 1, m));
  EXPECT_TRUE(lexicographic_turn(7 * t, m));
}

}  // namespace

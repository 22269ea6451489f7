// Gomory's fractional cuts: exact numbers, the cuts' validity (no integer
// point of the model is cut off, the LP optimum each cut was made from is)
// checked by enumeration, and the integer optimum against enumeration.
#include "cutting_plane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model_reader.h"
#include "solver_frame.h"

namespace {

TEST(ExactValue, ShortestDecimalText) {
  const struct {
    double value;
    const char* exact;
  } cases[] = {{0.08, "2/25"},
               {-0.0625, "-1/16"},
               {0.1, "1/10"},
               {-2.5, "-5/2"},
               {3.0, "3"},
               {0.0, "0"},
               {1e-5, "1/100000"},
               {1.5e20, "150000000000000000000"},
               {123.456, "15432/125"}};
  for (const auto& c : cases) EXPECT_EQ(fraction_text(exact_value(c.value)), c.exact) << c.value;
}

LpModel read_text(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  set_working_objective(model);
  return model;
}

// Whether the integer point x (1..n) satisfies every constraint row as read
// and is at least 0 in every variable that is not free.
bool model_feasible(const CutProblem& problem, const LpModel& model, const std::vector<long>& x) {
  for (int j = 1; j <= problem.n; ++j) {
    bool free = false;
    for (int f = 1; f <= problem.lp.u; ++f) free = free || problem.lp.unrestricted[f] == j;
    if (!free && x[j] < 0) return false;
  }
  for (int i = 1; i <= problem.m; ++i) {
    mpq_class activity = 0;
    for (int j = 1; j <= problem.n; ++j) activity += problem.read(i, j) * x[j];
    const mpq_class rhs = problem.read(i, 0);
    const char relation = model.relation[i];
    if ((relation == '<' && activity > rhs) || (relation == '>' && activity < rhs) ||
        (relation == '=' && activity != rhs)) {
      return false;
    }
  }
  return true;
}

// The working columns 1..nx of a model point: a free variable as its
// positive part and its negative part (the mirror column).
std::vector<mpq_class> working_point(const CutProblem& problem, const std::vector<long>& x) {
  std::vector<mpq_class> w(problem.lp.nx + 1, mpq_class(0));
  for (int j = 1; j <= problem.n; ++j) w[j] = std::max(x[j], 0L);
  for (int f = 1; f <= problem.lp.u; ++f) {
    const long v = x[problem.lp.unrestricted[f]];
    w[problem.n + f] = std::max(-v, 0L);
    if (v < 0) w[problem.lp.unrestricted[f]] = 0;
  }
  return w;
}

mpq_class left_side(const Cut& cut, const std::vector<mpq_class>& w) {
  mpq_class sum = 0;
  for (size_t j = 1; j < cut.model_terms.size(); ++j) sum += cut.model_terms[j] * w[j];
  return sum;
}

// Checks each cut's row as the tableau receives it: minus the cut's
// fractional parts over every column but the artificial ones.
class CutRowCheck : public CutObserver {
 public:
  CutRowCheck(const CutProblem& problem, const std::string& text)
      : problem_(problem), text_(text) {}
  void on_tableau(int, int cut, const ExactTableau& tableau) override {
    if (cut == 0) return;
    const mpq_class* row = tableau.row(tableau.rows);
    for (int j = 0; j < tableau.columns; ++j) {
      if (j >= 1 && j <= problem_.lp.column_count && problem_.lp.is_artificial[j]) continue;
      EXPECT_EQ(row[j], -terms_[j]) << "cut " << cut << " column " << j << "\n" << text_;
    }
    EXPECT_EQ(row[tableau.columns], 1) << text_;
  }
  void on_pivot(int, int, int, int, int, const ExactTableau&) override {}
  void on_dual_pivot(int, int, int, int, int, const ExactTableau&) override {}
  void on_cut(const Cut& cut) override { terms_ = cut.tableau_terms; }
  void on_cut_solved(const Cut&) override {}

 private:
  const CutProblem& problem_;
  const std::string& text_;
  std::vector<mpq_class> terms_;
};

// Solves `text`, then checks every cut against every integer point of the
// box [low, high]^n that satisfies the model (and its sign conditions), and the method's optimum
// (or its verdict of no integer point) against the best of those points.
void check_model(const std::string& text, long low, long high) {
  const LpModel model = read_text(text);
  ASSERT_FALSE(cut_refusal(model).has_value()) << text;
  const CutProblem problem = load_cut_problem(model);
  CutRowCheck rows(problem, text);
  const CutResult result = cutting_plane(problem, &rows);
  ASSERT_NE(result.outcome, CutOutcome::kCutLimit) << text;
  for (const Cut& cut : result.cuts) {
    EXPECT_LT(left_side(cut, cut.point), cut.model_terms[0])
        << "cut " << cut.number << " keeps the LP optimum it was made from\n"
        << text;
  }
  const bool maximise = problem.lp.objective_kind == ObjectiveSense::kMaximise;
  bool found = false;
  mpq_class best;
  std::vector<long> x(problem.n + 1, low);
  for (;;) {
    if (model_feasible(problem, model, x)) {
      const std::vector<mpq_class> w = working_point(problem, x);
      for (const Cut& cut : result.cuts) {
        EXPECT_GE(left_side(cut, w), cut.model_terms[0])
            << "cut " << cut.number << " removes an integer point\n"
            << text;
      }
      mpq_class z = 0;
      for (int j = 1; j <= problem.n; ++j) z += problem.read(0, j) * x[j];
      if (!found || (maximise ? z > best : z < best)) best = z;
      found = true;
    }
    int j = 1;
    while (j <= problem.n && x[j] == high) x[j++] = low;
    if (j > problem.n) break;
    ++x[j];
  }
  if (!found) {
    EXPECT_EQ(result.outcome, CutOutcome::kIntegerInfeasible) << text;
    return;
  }
  ASSERT_EQ(result.outcome, CutOutcome::kOptimal) << text;
  const mpq_class& z = result.final.row(0)[0];
  EXPECT_EQ(maximise ? z : mpq_class(-z), best) << text;
  for (int j = 1; j <= problem.n; ++j) {
    EXPECT_EQ(exact_variable_value(problem, result.final, j).get_den(), 1) << text;
  }
}

TEST(CuttingPlane, TextbookModelsAgainstEnumeration) {
  const struct {
    const char* text;
    long low, high;
  } cases[] = {
      {"Taha\nmax 8x1 + 5x2;\ns.t.\nx1 + x2 < 6;\n9x1 + 5x2 < 45;\nint x1 x2 end\n", 0, 10},
      {"Gomory\nmax x2;\ns.t.\n3x1 + 2x2 < 6;\n-3x1 + 2x2 < 0;\nint x1 x2 end\n", 0, 5},
      {"Cover\nmin x1 + x2;\ns.t.\n2x1 + 4x2 > 5;\n4x1 + 2x2 > 5;\nint x1 x2 end\n", 0, 6},
      {"Free\nmax 2x1 + y;\ns.t.\n2x1 - 2y < 7;\n2x1 + 2y < 1;\nint x1 y end\nunrst y end\n", -8,
       8},
      {"Equal\nmax x1 + x2;\ns.t.\n2x1 + 2x2 = 3;\nint x1 x2 end\n", 0, 4},
      {"Surplus\nmin 3x1 + 2x2 + 4x3;\ns.t.\n2x1 + x2 + 3x3 > 5;\nx1 + 3x2 + x3 > 4;\n"
       "x1 + x2 + x3 < 6;\nint x1 x2 x3 end\n",
       0, 6},
      {"Mixed\nmax 3x1 + 2x2 + x3;\ns.t.\nx1 + x2 + x3 = 4.5;\n2x1 + x2 < 7;\nint x1 x2 x3 end\n",
       0, 6},
  };
  for (const auto& c : cases) check_model(c.text, c.low, c.high);
}

// Random bounded models: <= rows with coefficients 0..6 (every column
// positive somewhere) and right-hand sides 3..20, maximised.
TEST(CuttingPlane, GeneratedModelsAgainstEnumeration) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coefficient(0, 6), rhs(3, 20), cost(1, 9), size(2, 3);
  for (int round = 0; round < 40; ++round) {
    const int n = size(random);
    const int m = size(random);
    std::string text = "Generated\nmax ";
    for (int j = 1; j <= n; ++j) {
      text += (j > 1 ? " + " : "") + std::to_string(cost(random)) + "x" + std::to_string(j);
    }
    text += ";\ns.t.\n";
    for (int i = 1; i <= m; ++i) {
      for (int j = 1; j <= n; ++j) {
        int a = coefficient(random);
        if (i == 1 && a == 0) a = 1;
        text += (j > 1 ? " + " : "") + std::to_string(a) + "x" + std::to_string(j);
      }
      text += " < " + std::to_string(rhs(random)) + ";\n";
    }
    text += "int";
    for (int j = 1; j <= n; ++j) text += " x" + std::to_string(j);
    text += " end\n";
    check_model(text, 0, 20);
  }
}

TEST(CuttingPlane, RefusesContinuousVariablesAndFractionalRows) {
  const char* refused[] = {
      "A\nmax x1 + x2;\ns.t.\nx1 + x2 < 4;\nint x1 end\n",
      "B\nmax x1 + x2;\ns.t.\n0.5x1 + x2 < 4;\nint x1 x2 end\n",
  };
  for (const char* text : refused) EXPECT_TRUE(cut_refusal(read_text(text)).has_value()) << text;
}

TEST(CuttingPlane, CutInTheModelsVariables) {
  const LpModel model =
      read_text("Taha\nmax 8x1 + 5x2;\ns.t.\nx1 + x2 < 6;\n9x1 + 5x2 < 45;\nint x1 x2 end\n");
  const CutProblem problem = load_cut_problem(model);
  const CutResult result = cutting_plane(problem, nullptr);
  ASSERT_EQ(result.cuts.size(), 1u);
  // 3/4 SK1 + 1/4 SK2 >= 3/4 with SK1 = 6 - x1 - x2, SK2 = 45 - 9x1 - 5x2.
  EXPECT_EQ(inequality_text(problem, result.cuts[0].model_terms), "3 x1 + 2 x2 <= 15");
}

// Terms over x1, y, -y (the mirror column of the free y), right-hand side first.
TEST(CuttingPlane, InequalityText) {
  const LpModel model =
      read_text("Free\nmax 2x1 + y;\ns.t.\nx1 + y < 4;\nint x1 y end\nunrst y end\n");
  const CutProblem problem = load_cut_problem(model);
  const struct {
    std::vector<mpq_class> terms;
    const char* text;
  } cases[] = {
      {{mpq_class(3), mpq_class(1), mpq_class(2), mpq_class(-1)}, "x1 + 2 y + y- >= 3"},
      {{mpq_class(-3), mpq_class(-1, 2), mpq_class(0), mpq_class(0)}, "1/2 x1 <= 3"},
      {{mpq_class(1, 3), mpq_class(0), mpq_class(-2), mpq_class(2)}, "2 y <= -1/3"},
      {{mpq_class(1, 2), mpq_class(0), mpq_class(0), mpq_class(0)}, "0 >= 1/2"},
  };
  for (const auto& c : cases) EXPECT_EQ(inequality_text(problem, c.terms), c.text);
}

}  // namespace

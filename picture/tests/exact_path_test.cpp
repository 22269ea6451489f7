// The step pane's exact tables: every basis of a path matched with its
// replayed table, laid out cell for cell as the decimals (each fraction
// equal to its decimal cell to rounding), the findings of the replay, and
// the handout of the run.
#include "exact_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_reader.h"

namespace {

LpModel read(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  return model;
}

SimplexPath path_of(const LpModel& model, SolutionMethod method) {
  SimplexPath path;
  std::string refusal;
  EXPECT_TRUE(trace_simplex_path(model, method, path, refusal)) << refusal;
  return path;
}

constexpr SolutionMethod kSimplexMethods[] = {
    SolutionMethod::kTableauBigM, SolutionMethod::kTableauTwoPhase, SolutionMethod::kRevisedBigM,
    SolutionMethod::kRevisedTwoPhase};

const char* const kModels[] = {
    "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n",
    "Taha\nmin 4x1 + x2;\ns.t.\n3x1 + x2 = 3;\n4x1 + 3x2 > 6;\nx1 + 2x2 < 4;\nend\n",
    "Free\nmax 0.1x1 + 0.2y;\ns.t.\nx1 + y < 10;\n-x1 + 0.5y > -4;\ny < 3.5;\nunrst y end\n",
    "Degenerate\nmax 3x1 + 9x2;\ns.t.\nx1 + 4x2 < 8;\nx1 + 2x2 < 4;\nend\n",
    "Open\nmax x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 > 1;\nend\n",
    "Empty\nmax x1;\ns.t.\nx1 + x2 < 2;\nx1 + x2 > 3;\nend\n",
    // The ratio test takes the row of the larger pivot within its tolerance.
    "Harris\nmax x1;\ns.t.\nx1 < 1;\n2000x1 < 2000.0000001;\nend\n",
    // Big-M with the model's costs deciding while artificial columns stay
    // basic at 0: the revised method's row 0 is still c'B B^-1 of the whole
    // cost row, penalty part included.
    "Redundant\nmax - 2v1 + 4v2;\ns.t.\n1v1 + 3v2 < 1;\n5v1 + 3v2 = 5;\n3v1 - 1v2 = 3;\n3v1 = 3;\nend\n",
    "Hold\nmax 2x1 + x2 + x3;\ns.t.\n-x1 - x2 = 0;\nx1 + x2 + x3 < 4;\nend\n",
};

bool near(double exact, double decimal) {
  return std::fabs(exact - decimal) <= 1e-9 * (1.0 + std::fabs(decimal));
}

// Each fraction of the pane is the exact value of the decimal beside it:
// every model, method and step, the reduced costs of the revised method
// included.
TEST(ExactPath, EveryCellIsItsDecimalExactly) {
  for (const char* text : kModels) {
    for (const SolutionMethod method : kSimplexMethods) {
      const std::string where = std::string(text) + " by " + solution_method_name(method);
      const LpModel model = read(text);
      const SimplexPath path = path_of(model, method);
      const ExactPath exact(model, path);
      ASSERT_FALSE(path.steps.empty()) << where;
      for (size_t s = 0; s < path.steps.size(); ++s) {
        const StepTable& table = path.steps[s].table;
        const std::optional<StepTexts> texts =
            exact.texts(static_cast<int>(s), HandoutNumbers::kFractions);
        ASSERT_TRUE(texts.has_value()) << where << " step " << s;
        ASSERT_EQ(texts->cells.size(), table.cells.size()) << where;
        for (size_t i = 0; i < table.cells.size(); ++i) {
          ASSERT_EQ(texts->cells[i].size(), table.cells[i].size()) << where << " row " << i;
          for (size_t j = 0; j < table.cells[i].size(); ++j) {
            const double value = mpq_class(texts->cells[i][j]).get_d();
            EXPECT_TRUE(near(value, table.cells[i][j]))
                << where << " step " << s << " cell " << i << "," << j << ": " << texts->cells[i][j]
                << " against " << table.cells[i][j];
          }
        }
        ASSERT_EQ(texts->reduced_costs.size(), table.reduced_costs.size()) << where;
        for (size_t j = 0; j < table.reduced_costs.size(); ++j) {
          EXPECT_TRUE(near(mpq_class(texts->reduced_costs[j]).get_d(), table.reduced_costs[j]))
              << where << " step " << s << " reduced cost " << j;
        }
      }
    }
  }
}

// Wyndor's optimal tableau by the Big-M tableau method (columns x1 x2 SK1
// SK2 SK3, RHS last), worked by hand from tableau 1 with x1 entering on the
// pivot 3 of row 3: row SK1 = (0 0 1 1/3 -1/3 | 2), Z = (0 0 0 3/2 1 | 36);
// in decimals 0.3333 where the fraction is 1/3.
TEST(ExactPath, TextbookFractionsAndDecimals) {
  const LpModel model = read(kModels[0]);
  const SimplexPath path = path_of(model, SolutionMethod::kTableauBigM);
  const ExactPath exact(model, path);
  const std::optional<StepTexts> fractions = exact.texts(2, HandoutNumbers::kFractions);
  ASSERT_TRUE(fractions.has_value());
  EXPECT_EQ(fractions->cells[0], (std::vector<std::string>{"0", "0", "0", "3/2", "1", "36"}));
  EXPECT_EQ(fractions->cells[1], (std::vector<std::string>{"0", "0", "1", "1/3", "-1/3", "2"}));
  const std::optional<StepTexts> decimals = exact.texts(2, HandoutNumbers::kDecimals);
  EXPECT_EQ(decimals->cells[1][3], "0.3333");
  EXPECT_EQ(decimals->cells[1][4], "-0.3333");
  EXPECT_TRUE(fractions->notes.empty());
}

// What the replay finds is said at the step: two columns tie on the best
// reduced cost at tableau 0, two rows tie on the minimum ratio.
TEST(ExactPath, TiesAreSaidAtTheirStep) {
  const struct {
    const char* text;
    const char* note;
  } cases[] = {
      {"Column tie\nmax x1 + x2;\ns.t.\nx1 < 2;\nx2 < 3;\nend\n",
       "Exact check: x1 ties with x2 on the best reduced cost -1; the method's rule took x1."},
      {"Row tie\nmax 2x1 + x2;\ns.t.\nx1 + x2 < 2;\nx1 < 2;\nend\n",
       "Exact check: row 1 ties with row 2 on the minimum ratio 2; the next basic solution is "
       "degenerate."},
  };
  for (const auto& c : cases) {
    const LpModel model = read(c.text);
    const SimplexPath path = path_of(model, SolutionMethod::kTableauBigM);
    const ExactPath exact(model, path);
    const std::optional<StepTexts> texts = exact.texts(0, HandoutNumbers::kFractions);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->notes, std::vector<std::string>{c.note});
  }
}

// The handout of a run: the method's name, the revised view for a revised
// method, numbers as asked.
TEST(ExactPath, HandoutOfTheRun) {
  const LpModel model = read(kModels[0]);
  const SimplexPath revised = path_of(model, SolutionMethod::kRevisedBigM);
  const std::string tex = ExactPath(model, revised).handout(HandoutNumbers::kFractions);
  EXPECT_NE(tex.find("Revised Simplex method"), std::string::npos);
  EXPECT_NE(tex.find("B^{-1} = \\begin{pmatrix}"), std::string::npos);
  EXPECT_NE(tex.find("\\frac{1}{3}"), std::string::npos);
  const SimplexPath tableau = path_of(model, SolutionMethod::kTableauBigM);
  const std::string decimals = ExactPath(model, tableau).handout(HandoutNumbers::kDecimals);
  EXPECT_EQ(decimals.find("\\frac"), std::string::npos);
  EXPECT_NE(decimals.find("0.3333"), std::string::npos);
}

}  // namespace

// The LaTeX handout: numbers as fractions or decimals, the marks of a
// pivot, and the text of a replayed run.
#include "latex_handout.h"

#include <gtest/gtest.h>

#include <string>

#include "model_reader.h"
#include "recorded_solve.h"

namespace {

// The handout of the model file `name` of the test data by `method`.
std::string handout_of(const std::string& name, SolutionMethod method, HandoutNumbers numbers) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model(std::string(TEACHING_TESTDATA) + "/" + name, model, error),
            ModelRead::kRead);
  RecordedSolve recorded;
  MethodEnd end;
  EXPECT_FALSE(record_solve(model, *simplex_method(method), recorded, end).has_value());
  HandoutOptions options;
  options.numbers = numbers;
  options.revised_view = simplex_method(method)->engine == SimplexEngine::kRevised;
  options.method_name = solution_method_name(method);
  return latex_handout(model, replay_exactly(model, recorded), options);
}

TEST(LatexHandout, NumbersAsFractionsOrDecimals) {
  const struct {
    const char* value;
    const char* fraction;
    const char* decimal;
  } cases[] = {{"0", "0", "0.0000"},
               {"36", "36", "36.0000"},
               {"-3", "-3", "-3.0000"},
               {"1/3", "\\frac{1}{3}", "0.3333"},
               {"-5/2", "-\\frac{5}{2}", "-2.5000"},
               {"-1/30000", "-\\frac{1}{30000}", "0.0000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(latex_number(mpq_class(c.value), HandoutNumbers::kFractions), c.fraction);
    EXPECT_EQ(latex_number(mpq_class(c.value), HandoutNumbers::kDecimals), c.decimal);
  }
  EXPECT_EQ(latex_text("a_b & 50% {x} #1 $ <y>"),
            "a\\_b \\& 50\\% \\{x\\} \\#1 \\$ \\textless{}y\\textgreater{}");
}

// Wyndor's tableaux as the handout shows them: the pivots of tableau 0
// (x2 enters, SK2 leaves on 2) and tableau 1 (x1, SK3, 3) marked, the
// ratios 6 and 9, the fractions of the optimum.
TEST(LatexHandout, WyndorTableauxMarked) {
  const std::string tex =
      handout_of("wyndor.lpx", SolutionMethod::kTableauBigM, HandoutNumbers::kFractions);
  for (const char* expected :
       {"\\documentclass[a4paper]{article}", "\\usepackage{amsmath}", "\\subsection*{Tableau 0}",
        "\\subsection*{Tableau 2}", "$\\text{x}_{2}\\downarrow$", "$\\text{SK}_{2}\\leftarrow$",
        "$\\boxed{2}$", "$\\boxed{3}$", "\\frac{1}{3}", "-\\frac{1}{3}", "\\frac{5}{2}",
        "& $6$ \\\\", "& $9$ \\\\", "$\\text{x}_{1} = 2$", "$\\text{x}_{2} = 6$", "$Z = 36$",
        "Optimal: no column improves $Z$.", "\\end{document}"}) {
    EXPECT_NE(tex.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(tex.find("Exact check"), std::string::npos);
  EXPECT_EQ(tex.find('\r'), std::string::npos);
}

// The revised view: the basis inverse and pricing vector, the entering
// column with its pivot boxed; decimals when asked for.
TEST(LatexHandout, RevisedStepsInDecimals) {
  const std::string tex =
      handout_of("wyndor.lpx", SolutionMethod::kRevisedBigM, HandoutNumbers::kDecimals);
  for (const char* expected :
       {"B^{-1} = \\begin{pmatrix}", "\\pi = \\begin{pmatrix}", "y = B^{-1}a_{\\text{x}_{2}}",
        "$\\boxed{2.0000}$", "0.3333", "1.5000", "$Z = 36.0000$"}) {
    EXPECT_NE(tex.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(tex.find("\\frac"), std::string::npos);
}

// Phase 2 of the two-phase method leaves the artificial columns out; the
// phases are named.
TEST(LatexHandout, TwoPhaseHeadingsAndColumns) {
  const std::string tex =
      handout_of("radiation.lpx", SolutionMethod::kTableauTwoPhase, HandoutNumbers::kFractions);
  const size_t phase_two = tex.find("\\subsection*{Phase 2, tableau 0}");
  ASSERT_NE(phase_two, std::string::npos);
  EXPECT_NE(tex.find("\\subsection*{Phase 1, tableau 0}"), std::string::npos);
  EXPECT_NE(tex.find("\\text{AF}_{1}"), std::string::npos);
  EXPECT_EQ(tex.find("\\text{AF}_{1}", phase_two), std::string::npos);
  EXPECT_NE(tex.find("Phase 1 ends"), std::string::npos);
  EXPECT_NE(tex.find("$Z = \\frac{17}{5}$"), std::string::npos);
}

}  // namespace

// The goal attainment library: answers, AHP weights, single solves, pass
// limits and refusals, and the whole program on a scripted console.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ahp.h"
#include "goal_attainment.h"
#include "goal_dialogue.h"
#include "goal_report.h"
#include "goalmex_program.h"
#include "model_reader.h"
#include "simplex_constants.h"
#include "test_support.h"

namespace {

// Checks the goal attainment code from its parts up to the whole program. The AHP tests fill a
// matrix from listed answers and hold the library's weights against calculations made here, partly
// in long double. The solver tests load a model, which also sizes its GoalRun, and then look into
// the tables a solve leaves behind. The program tests run run_goalmex on scripted answers and
// examine its exit status, the console text and the results file.
std::string testdata(const std::string& name) { return std::string(GOAL_TESTDATA) + "/" + name; }

// --- answers ---

struct NumberCase {
  const char* line;
  bool number;
  // Compared only where number is true; the 0.0 of a refused line is not looked at.
  double value;
};

// Text after a number is ignored, but a sign parted from its digits is refused, and so are
// infinities, NaN and numbers beyond a double such as 1e400.
TEST(Answers, ReadLikeLfAndDropTheRestOfTheLine) {
  const NumberCase cases[] = {
      {"3", true, 3.0},      {"  -5", true, -5.0},  {"2.5 and more", true, 2.5},
      {"1e3", true, 1000.0}, {".5", true, 0.5},     {"+4", true, 4.0},
      {"-0", true, 0.0},     {"abc", false, 0.0},   {"", false, 0.0},
      {"   ", false, 0.0},   {"- 3", false, 0.0},   {"inf", false, 0.0},
      {"nan", false, 0.0},   {"1e400", false, 0.0}, {"x3", false, 0.0},
  };
  for (const NumberCase& c : cases) {
    // No case expects -7, so a parse that reports success without storing a value fails the test.
    double value = -7.0;
    EXPECT_EQ(parse_number(c.line, value), c.number) << '"' << c.line << '"';
    if (c.number) {
      EXPECT_EQ(value, c.value) << '"' << c.line << '"';
    }
  }
}

TEST(Answers, ConsoleNumbersNeverShowNegativeZero) {
  EXPECT_EQ(console_number("%10.4f", -0.0, 4), "    0.0000");
  // At four decimals -0.00004 rounds to zero and loses its sign; at five decimals a digit is left,
  // and the sign stays.
  EXPECT_EQ(console_number("%10.4f", -0.00004, 4), "    0.0000");
  EXPECT_EQ(console_number("%10.5f", -0.00004, 5), "  -0.00004");
  EXPECT_EQ(console_number("%10.4f", -1.5, 4), "   -1.5000");
}

// --- AHP ---

// The comparison matrix of k objectives from the answers in prompt order.
AhpTables comparisons(int k, const std::vector<double>& answers) {
  AhpTables ahp;
  size_ahp(k, ahp);
  size_t next = 0;
  for (int i = 1; i < k; ++i) {
    // at() throws when the list is too short for k objectives, which needs k(k-1)/2 answers;
    // surplus answers would go unnoticed.
    for (int j = i + 1; j <= k; ++j) set_comparison(ahp, i, j, answers.at(next++));
  }
  return ahp;
}

TEST(Ahp, NegativeAnswersGiveTheReciprocal) {
  AhpTables ahp = comparisons(2, {3.0});
  EXPECT_EQ(ahp.a[1][2], 3.0);
  EXPECT_EQ(ahp.a[2][1], 1.0 / 3.0);
  // The same size with a minus sign swaps the two entries: objective 2 is now the more important
  // one.
  ahp = comparisons(2, {-3.0});
  EXPECT_EQ(ahp.a[1][2], 1.0 / 3.0);
  EXPECT_EQ(ahp.a[2][1], 3.0);
  EXPECT_EQ(ahp.a[1][1], 1.0);
}

// The comparison is exact, so for ordinary answers starting_vector must agree to the last bit with
// the plain formula. Any scaling against overflow must not disturb the rounding here.
TEST(Ahp, OrdinaryAnswersKeepTheStartingVectorOfThePlainProducts) {
  const std::vector<std::vector<double>> answer_sets = {
      {3.0}, {2.0, 4.0, 2.0}, {3.0, -2.0, 5.0}, {9, -9, 5, 3, 2, -4, 7, 1, -3, 6}};
  for (const std::vector<double>& answers : answer_sets) {
    // One, three and ten answers belong to two, three and five objectives.
    const int k = answers.size() == 1 ? 2 : answers.size() == 3 ? 3 : 5;
    AhpTables ahp = comparisons(k, answers);
    std::vector<double> w(k + 1, 0.0);
    starting_vector(ahp.a, k, w);
    std::vector<double> plain(k + 1, 0.0);
    double sum = 0.0;
    for (int i = 1; i <= k; ++i) {
      double product = 1.0;
      for (int j = 1; j <= k; ++j) product *= ahp.a[i][j];
      // For k = 2 and the answer 3 the row products are 3 and 1/3, their squares 9 and 1/9, and
      // the first entry becomes 81/82.
      plain[i] = std::pow(product, k);
      sum += plain[i];
    }
    for (int i = 1; i <= k; ++i) EXPECT_EQ(w[i], plain[i] / sum) << "k " << k << " i " << i;
  }
}

TEST(Ahp, LargeAnswersAndManyObjectivesKeepTheStartingVectorInRange) {
  // (1000^19)^20 is far beyond a double; so is (1e300 ...) for three objectives.
  const struct {
    int k;
    double answer;
  } cases[] = {{20, 1000.0}, {20, -1000.0}, {3, 1e300}, {12, 9.0}};
  for (const auto& c : cases) {
    const int k = c.k;
    // Every pair gets the same answer; 20 objectives have 190 pairs.
    AhpTables ahp = comparisons(k, std::vector<double>(k * (k - 1) / 2, c.answer));
    std::vector<double> w(k + 1, 0.0);
    starting_vector(ahp.a, k, w);
    // Reference: the same vector through logarithms, by long double.
    std::vector<long double> log_w(k + 1, 0.0L);
    long double largest = -INFINITY;
    for (int i = 1; i <= k; ++i) {
      for (int j = 1; j <= k; ++j) log_w[i] += k * std::log(static_cast<long double>(ahp.a[i][j]));
      largest = std::max(largest, log_w[i]);
    }
    long double sum = 0.0L;
    // With the largest logarithm taken off, the largest term is exp(0) = 1 and nothing overflows.
    // Terms far smaller may vanish to 0 without harm to the sum.
    for (int i = 1; i <= k; ++i) sum += std::exp(log_w[i] - largest);
    double total = 0.0;
    for (int i = 1; i <= k; ++i) {
      ASSERT_TRUE(std::isfinite(w[i])) << "k " << k << " i " << i;
      // Zero is allowed, since an entry may be too small for a double beside the largest one.
      EXPECT_GE(w[i], 0.0);
      const double expected = static_cast<double>(std::exp(log_w[i] - largest) / sum);
      // The absolute part serves entries near 0, where a relative tolerance alone would ask for
      // too much.
      EXPECT_NEAR(w[i], expected, 1e-12 + 1e-9 * expected) << "k " << k << " i " << i;
      total += w[i];
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    // Whether the iteration settled is not asked here: three answers of 1e300 run into the pass
    // limit, yet the weights must be finite and sum to 1.
    power_iteration(ahp);
    total = 0.0;
    for (int i = 1; i <= k; ++i) {
      ASSERT_TRUE(std::isfinite(ahp.weight[i]));
      total += ahp.weight[i];
    }
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_TRUE(std::isfinite(consistency_index(ahp)));
  }
}

// With k = 1 the divisor k - 1 of the index is 0, and two objectives cannot contradict each other,
// so exactly 0 is expected for both. The answer 7 gives the weights 7/8 and 1/8.
TEST(Ahp, OneAndTwoObjectivesHaveNoInconsistency) {
  AhpTables one = comparisons(1, {});
  power_iteration(one);
  EXPECT_EQ(one.weight[1], 1.0);
  EXPECT_EQ(consistency_index(one), 0.0);
  AhpTables two = comparisons(2, {7.0});
  power_iteration(two);
  EXPECT_NEAR(two.weight[1], 0.875, 1e-12);
  EXPECT_EQ(consistency_index(two), 0.0);
}

// The principal eigenvector (summing to 1) and eigenvalue of the comparison
// matrix by Newton's method on a w = lambda w, sum of w = 1, in long double,
// from the row geometric means; false unless it settles on a positive vector.
bool principal_eigenpair(const AhpTables& ahp, std::vector<long double>& w, long double& lambda) {
  const int k = ahp.k;
  w.assign(k + 1, 0.0L);
  long double sum = 0.0L;
  for (int i = 1; i <= k; ++i) {
    long double log_mean = 0.0L;
    // Dividing each logarithm by k makes the sum the logarithm of the row's geometric mean,
    // without forming a product that could overflow.
    for (int j = 1; j <= k; ++j) log_mean += std::log(static_cast<long double>(ahp.a[i][j])) / k;
    w[i] = std::exp(log_mean);
    sum += w[i];
  }
  lambda = 0.0L;
  for (int i = 1; i <= k; ++i) {
    w[i] /= sum;
    // As the weights sum to 1, adding up all rows of a w = lambda w leaves lambda itself, which
    // gives the first estimate.
    for (int j = 1; j <= k; ++j) lambda += ahp.a[i][j] * w[j];
  }
  // Unknowns w(1..k) and lambda (k + 1); one row per equation, right-hand side last.
  const int n = k + 1;
  for (int step = 0; step < 100; ++step) {
    // Built anew in every step, because the elimination below destroys it. Row 0 and column 0 are
    // unused.
    std::vector<std::vector<long double>> m(n + 1, std::vector<long double>(n + 2, 0.0L));
    for (int i = 1; i <= k; ++i) {
      long double residual = -lambda * w[i];
      for (int j = 1; j <= k; ++j) {
        m[i][j] = ahp.a[i][j] - (i == j ? lambda : 0.0L);
        residual += ahp.a[i][j] * w[j];
      }
      // The derivative of a w - lambda w by lambda is -w, and the right-hand side is the negated
      // residual, so the solution is the correction to add.
      m[i][n] = -w[i];
      m[i][n + 1] = -residual;
    }
    long double total = -1.0L;
    for (int j = 1; j <= k; ++j) {
      // The last equation keeps the sum of the weights at 1; lambda does not occur in it, so its
      // diagonal entry is 0.
      m[n][j] = 1.0L;
      total += w[j];
    }
    m[n][n + 1] = -total;
    for (int c = 1; c <= n; ++c) {
      // Rows are exchanged to bring up the largest pivot. Without this the 0 on the last diagonal
      // and the nearly singular block close to the solution could spoil the elimination.
      int pivot = c;
      for (int r = c + 1; r <= n; ++r) {
        if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
      }
      std::swap(m[c], m[pivot]);
      if (m[c][c] == 0.0L) return false;
      for (int r = c + 1; r <= n; ++r) {
        const long double f = m[r][c] / m[c][c];
        for (int j = c; j <= n + 1; ++j) m[r][j] -= f * m[c][j];
      }
    }
    std::vector<long double> d(n + 1, 0.0L);
    // Solved from the last unknown upwards, since each row needs the corrections of the unknowns
    // after it.
    for (int r = n; r >= 1; --r) {
      long double value = m[r][n + 1];
      for (int j = r + 1; j <= n; ++j) value -= m[r][j] * d[j];
      d[r] = value / m[r][r];
    }
    long double largest = 0.0L;
    for (int i = 1; i <= k; ++i) {
      w[i] += d[i];
      largest = std::max(largest, std::fabs(d[i]));
    }
    lambda += d[n];
    // Both the weights and lambda must have stopped moving, to a limit finer than a double can
    // resolve near 1.
    if (largest < 1e-17L && std::fabs(d[n]) < 1e-17L * lambda) {
      for (int i = 1; i <= k; ++i) {
        // A matrix of positive entries has only one eigenvector that is positive throughout, the
        // principal one, so this proves that Newton's method found the right pair. Written as a
        // negation, the test also rejects NaN.
        if (!(w[i] > 0.0L)) return false;
      }
      return true;
    }
  }
  return false;
}

// Answers of k objectives on the 1..9 scale, either sign, from a fixed sequence.
std::vector<double> scale_answers(int k, unsigned seed) {
  // The standard fixes the sequence of this generator, so a seed gives the same answers on every
  // platform.
  std::minstd_rand next(seed);
  std::vector<double> answers;
  for (int pair = 0; pair < k * (k - 1) / 2; ++pair) {
    // The remainder 0..8 gives sizes 1..9. The size is drawn before the sign, and exchanging the
    // two draws would change every matrix.
    const double size = 1.0 + next() % 9;
    answers.push_back(next() % 2 == 0 ? size : -size);
  }
  return answers;
}

TEST(Ahp, WeightsAndIndexAreThoseOfThePrincipalEigenvector) {
  const struct {
    int k;
    std::vector<double> answers;
  } cases[] = {
      {3, {-7, -5, 4}},
      {3, {3, -2, 5}},
      {3, {9, -9, 9}},
      {3, {2, 3, -4}},
      {3, {1, 1, 2}},
      {4, {5, -3, 7, 2, -6, 4}},
      {4, {9, 9, 9, 9, 9, 9}},
      {5, {9, -9, 5, 3, 2, -4, 7, 1, -3, 6}},
      {6, scale_answers(6, 1)},
      {7, scale_answers(7, 2)},
      {8, scale_answers(8, 3)},
      {9, scale_answers(9, 4)},
      {10, scale_answers(10, 5)},
      {10, scale_answers(10, 6)},
  };
  for (const auto& c : cases) {
    const int k = c.k;
    AhpTables ahp = comparisons(k, c.answers);
    std::vector<long double> w;
    long double lambda = 0.0L;
    ASSERT_TRUE(principal_eigenpair(ahp, w, lambda)) << "k " << k;
    // Checks the reference itself against the closed form for three objectives. The answers -7,
    // -5, 4 give r as the cube root of (1/7) * 4 * 5, about 1.419, and lambda = 1 + 1.419 + 0.705,
    // about 3.124.
    if (k == 3) {
      // lambda = 1 + r + 1 / r with r the cube root of a12 a23 / a13.
      const long double r =
          std::cbrt(static_cast<long double>(ahp.a[1][2]) * ahp.a[2][3] / ahp.a[1][3]);
      ASSERT_NEAR(static_cast<double>(lambda), static_cast<double>(1.0L + r + 1.0L / r), 1e-12);
    }
    power_iteration(ahp);
    EXPECT_TRUE(ahp.settled) << "k " << k;
    for (int i = 1; i <= k; ++i) {
      EXPECT_NEAR(ahp.weight[i], static_cast<double>(w[i]), 1e-9) << "k " << k << " i " << i;
      // The goal rows use weight while the report prints y, so the two have to agree exactly.
      EXPECT_EQ(ahp.weight[i], ahp.y[i]);
    }
    EXPECT_NEAR(consistency_index(ahp), static_cast<double>((lambda - k) / (k - 1)), 1e-9)
        << "k " << k;
  }
}

TEST(Ahp, ConsistentAnswersGiveTheirWeightsAndNoInconsistency) {
  // Answers made from weights v: a[i][j] = v(i) / v(j), so every column is
  // proportional to v and the largest eigenvalue is k. With weights far apart
  // (1e40, 1e20, 1) the vector hardly moves after the first pass while the
  // eigenvalue estimate is still 1.
  const std::vector<std::vector<double>> weight_sets = {
      {1, 4},
      {4, 2, 1},
      {1e40, 1e20, 1},
      {6, 3, 1, 12},
      {1, 2, 3, 4, 5},
      {0.3, 7, 1, 1, 2.5, 9},
      {1e12, 1, 1e6, 1e-6, 3, 1e3, 5},
      {2, 2, 2, 2, 2, 2, 2, 2},
      {9, 8, 7, 6, 5, 4, 3, 2, 1},
      {1, 3, 9, 27, 81, 1, 3, 9, 27, 81},
  };
  for (const std::vector<double>& v : weight_sets) {
    const int k = v.size();
    std::vector<double> answers;
    for (int i = 0; i < k; ++i) {
      // A ratio below 1 is entered as the user would enter it, as a negative answer: weights 1 and
      // 4 give -4, which is stored as 1/4.
      for (int j = i + 1; j < k; ++j) answers.push_back(v[i] >= v[j] ? v[i] / v[j] : -v[j] / v[i]);
    }
    AhpTables ahp = comparisons(k, answers);
    power_iteration(ahp);
    EXPECT_TRUE(ahp.settled) << "k " << k;
    long double total = 0.0L;
    for (double value : v) total += value;
    for (int i = 1; i <= k; ++i) {
      EXPECT_NEAR(ahp.weight[i], static_cast<double>(v[i - 1] / total), 1e-9)
          << "k " << k << " i " << i;
    }
    // The tolerance grows with k because lambda itself is about k.
    EXPECT_NEAR(ahp.lambda, k, 1e-9 * k) << "k " << k;
    EXPECT_NEAR(consistency_index(ahp), 0.0, 1e-9) << "k " << k;
  }
}

TEST(Ahp, TablesShowTheSettledWeightsAndIndex) {
  // lambda max = 3.1237: weights 0.069173, 0.687086, 0.243741 and C.I. 0.0619.
  ScriptedConsole console({"-7", "-5", "4"});
  Report results;
  const std::string path = test_temp_path("results.lpx");
  ASSERT_TRUE(results.open(path));
  AhpTables ahp;
  size_ahp(3, ahp);
  ASSERT_EQ(ahp_weights(console, ahp), Dialogue::kAnswered);
  print_ahp_tables(ahp, results);
  // The file is read back below, so the report has to be closed first for all of it to be on disk.
  results.close();
  const std::string shown = read_file(path);
  // Ten blanks lead the line and four more fill the twelve-wide field of the first weight. The
  // file has CR LF line ends.
  EXPECT_NE(shown.find("\r\n              0.069173    0.687086    0.243741\r\n"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\r\n     C.I.       0.0619\r\n"), std::string::npos) << shown;
}

TEST(Ahp, SwingingEstimatesStopAtThePassLimit) {
  // The other eigenvalues come within a millionth of the largest in size, or
  // closer: the vector turns round for far more passes than the limit.
  const std::vector<double> answer_sets[] = {{1e6, -1.1e6, 1e6}, {1e300, 1e300, 1e300}};
  for (const std::vector<double>& answers : answer_sets) {
    AhpTables ahp = comparisons(3, answers);
    power_iteration(ahp);
    EXPECT_FALSE(ahp.settled) << answers[0];
    EXPECT_EQ(ahp.passes, kPowerPassLimit) << answers[0];
    double total = 0.0;
    for (int i = 1; i <= 3; ++i) total += ahp.weight[i];
    // Unsettled weights must still sum to 1, because the program goes on with the last ones after
    // its note.
    EXPECT_NEAR(total, 1.0, 1e-12) << answers[0];
  }
}

TEST(Ahp, DialogueAsksInOrderAndRefusesBadAnswers) {
  // The first four answers are refused and 2 is taken for the pair (1,2). Then -4 serves (1,3),
  // 1e-301 is refused as too small, and 3 serves (2,3).
  ScriptedConsole console({"0", "abc", "", "1e301", "2", "-4", "1e-301", "3"});
  AhpTables ahp;
  size_ahp(3, ahp);
  ASSERT_EQ(ahp_weights(console, ahp), Dialogue::kAnswered);
  const std::string other = "   please answer with a number other than 0\n";
  const std::string range = "   please answer with a number between 1e-300 and 1e300 in size\n";
  const std::string p12 = "   z 1 ==> z 2 : ";
  EXPECT_EQ(console.shown(), "\n * analytic hierarchy process (AHP) *\n" + p12 + other + p12 +
                                 other + p12 + other + p12 + range + p12 + "   z 1 ==> z 3 : " +
                                 "   z 2 ==> z 3 : " + range + "   z 2 ==> z 3 : ");
  EXPECT_EQ(ahp.a[1][2], 2.0);
  EXPECT_EQ(ahp.a[1][3], 0.25);
  EXPECT_EQ(ahp.a[2][3], 3.0);
}

TEST(Ahp, EndOfInputEndsTheDialogue) {
  // Three objectives need three answers, so the input ends at the second prompt.
  ScriptedConsole console({"2"});
  AhpTables ahp;
  size_ahp(3, ahp);
  EXPECT_EQ(ahp_weights(console, ahp), Dialogue::kEnded);
}

// --- single solves ---

struct Loaded {
  // The run points to this model, so the two stay together and are filled in place; in a copy the
  // run would still point to the first model.
  LpModel model;
  GoalRun run;
};

// ASSERT macros need a function that returns void. A failed one leaves only this function, and the
// calling test carries on.
void load(const std::string& text, Loaded& loaded) {
  ModelError error;
  ASSERT_EQ(read_model_text(text, loaded.model, error), ModelRead::kRead) << error.message;
  ASSERT_EQ(size_goal_run(loaded.model, loaded.run), std::nullopt);
}

TEST(SingleSolve, RedundantEqualityRowIsNotInfeasible) {
  // A balanced transportation model: one "=" row follows from the others, so an
  // artificial column stays basic at 0 at the optimum.
  Loaded loaded;
  load(read_file(testdata("transport.lpx")), loaded);
  GoalRun& run = loaded.run;
  ASSERT_EQ(compute_payoff(run, nullptr), SolveOutcome::kOptimal);
  // The solver keeps the tables of the latest solve, here the worst value of the last objective.
  const RevisedProblem& problem = run.solver.problem;
  bool artificial_basic = false;
  for (int i = 1; i <= problem.m; ++i) {
    if (problem.is_artificial[problem.basis[i]]) {
      artificial_basic = true;
      // An artificial column may stay in the basis only at 0; a positive value would mean that the
      // constraints are not met.
      EXPECT_EQ(problem.basis_inverse[i][0], 0.0);
    }
  }
  // Makes sure that the model still brings about the case this test is for.
  EXPECT_TRUE(artificial_basic);
  EXPECT_EQ(run.positive_ideal[1], 190.0);
  EXPECT_EQ(run.negative_ideal[1], 270.0);
  EXPECT_EQ(run.positive_ideal[2], 95.0);
  EXPECT_EQ(run.negative_ideal[2], 135.0);
}

TEST(SingleSolve, TurnedRowsStayTurnedInTheWorkingCopies) {
  Loaded loaded;
  load("Neg\nmax 0x1 + x2;\ns.t.\n- x1 - x2 < -2;\nx1 + 2x2 < 6;\nx1 - x2 > -1;\nend\n", loaded);
  GoalRun& run = loaded.run;
  Table& working = run.working;
  std::vector<char>& relation = run.working_relation;
  for (int r = 1; r <= 3; ++r) {
    // The rows are filled by hand, because compute_payoff, which otherwise copies them, is not
    // called here.
    for (int j = 0; j <= 2; ++j) working[r][j] = loaded.model.matrix[r][j];
    relation[r] = loaded.model.relation[r];
  }
  double first = 0.0;
  double second = 0.0;
  std::vector<double> x(4, 0.0);
  // The second round starts from rows that the first has already turned. It must neither turn them
  // back nor come to another answer.
  for (double* value : {&first, &second}) {
    working[0][1] = 0.0;
    working[0][2] = 1.0;
    ASSERT_EQ(solve_single(run.solver, ObjectiveSense::kMaximise, 3, 2, working, relation, *value,
                           x, nullptr),
              SolveOutcome::kOptimal);
    EXPECT_EQ(working[1][0], 2.0);
    EXPECT_EQ(working[1][1], 1.0);
    EXPECT_EQ(relation[1], '>');
    EXPECT_EQ(working[3][0], 1.0);
    EXPECT_EQ(working[3][1], -1.0);
    EXPECT_EQ(relation[3], '<');
  }
  // max x2 where x2 - x1 <= 1 meets x1 + 2 x2 <= 6.
  EXPECT_NEAR(first, 7.0 / 3.0, 1e-12);
  EXPECT_EQ(second, first);
  // The two lines meet where x2 = x1 + 1 and 3 x1 + 2 = 6, which gives x1 = 4/3 and x2 = 7/3.
  EXPECT_NEAR(x[1], 4.0 / 3.0, 1e-12);
  EXPECT_NEAR(x[2], 7.0 / 3.0, 1e-12);
}

TEST(SingleSolve, FreeVariableTakesItsValueFromTheMirrorColumn) {
  Loaded loaded;
  load(read_file(testdata("free_variable.lpx")), loaded);
  GoalRun& run = loaded.run;
  ASSERT_EQ(compute_payoff(run, nullptr), SolveOutcome::kOptimal);
  // min x1 + 2y reaches y = -2 with x1 = 0 (y > -3 and x1 - y < 2).
  EXPECT_EQ(run.negative_ideal[1], -4.0);
  // The mirror column stands at 2, so y = 0 - 2.
  EXPECT_EQ(run.payoff_table[3][2], -2.0);
}

TEST(SingleSolve, PassLimitStopsEverySolve) {
  Loaded loaded;
  load(read_file(testdata("two_objectives.lpx")), loaded);
  GoalRun& run = loaded.run;
  // With no pass allowed the first solve stops, and compute_payoff must hand that outcome on
  // instead of going to the next objective.
  run.solver.problem.pass_limit = 0;
  EXPECT_EQ(compute_payoff(run, nullptr), SolveOutcome::kStopped);
}

// --- the program on a scripted console ---

struct ProgramRun {
  int status = -1;
  std::string results;
  std::string console;
};

// Runs the program within the test process, with the model, the results path and the display
// switch as its command line. Afterwards it gathers the exit status, the file written and the text
// shown.
ProgramRun run_program(const std::string& model, const char* display,
                       std::vector<std::string> answers) {
  ProgramRun run;
  const std::string results = test_temp_path("answer.lpx");
  std::string args[] = {"goalmex", model, results, display};
  // The program takes writable char pointers, so these point into the strings of args, which must
  // live until the run is over.
  char* argv[] = {&args[0][0], &args[1][0], &args[2][0], &args[3][0], nullptr};
  ScriptedConsole console(std::move(answers));
  run.status = run_goalmex(4, argv, console);
  run.results = read_file(results);
  run.console = console.shown();
  return run;
}

// The answers are one importance, then the goals 10 and 10 with "no" at the end question, then the
// goals 7 and 6 with "Yes". The file must match the stored one byte for byte.
TEST(Program, ScriptedConsoleGivesTheResultsOfTheTerminalDialogue) {
  const ProgramRun run =
      run_program(testdata("two_objectives.lpx"), "1", {"3", "10", "10", "no", "7", "6", "Yes"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.results, read_file(testdata("expected/two_objectives.1.lpx")));
}

// A scripted console that keeps what the results file holds on disk whenever
// the dialogue waits for an answer.
class SnapshotConsole final : public Console {
 public:
  SnapshotConsole(std::vector<std::string> answers, std::string path)
      : script_(std::move(answers)), path_(std::move(path)) {}
  bool write(const std::string& text) override { return script_.write(text); }
  Answer read_line(std::string& line) override {
    // Taken before the answer is handed over, so it shows only what the program had put on disk by
    // the time it asked.
    snapshots.push_back(read_file(path_));
    return script_.read_line(line);
  }
  std::vector<std::string> snapshots;

 private:
  ScriptedConsole script_;
  std::string path_;
};

TEST(Program, ResultsFileStandsWholeWheneverTheUserIsAsked) {
  const std::string results = test_temp_path("answer.lpx");
  std::string args[] = {"goalmex", testdata("two_objectives.lpx"), results, "1"};
  char* argv[] = {&args[0][0], &args[1][0], &args[2][0], &args[3][0], nullptr};
  SnapshotConsole console({"3", "10", "10", "no", "7", "6", "Yes"}, results);
  ASSERT_EQ(run_goalmex(4, argv, console), 0);
  const std::string report = read_file(results);
  // One importance and two cycles of two goals and an end question make seven answers.
  ASSERT_EQ(console.snapshots.size(), 7u);
  const char kCompromise[] = "\r\n   * compromise solution *\r\n";
  for (size_t i = 0; i < console.snapshots.size(); ++i) {
    const std::string& shown = console.snapshots[i];
    // Every snapshot must be the beginning of the finished report: what has been written is only
    // added to, not changed.
    EXPECT_EQ(report.compare(0, shown.size(), shown), 0) << "answer " << i + 1;
    // A cycle's compromise is in the file before its end question is asked.
    size_t compromises = 0;
    for (size_t at = shown.find(kCompromise); at != std::string::npos;
         at = shown.find(kCompromise, at + 1)) {
      ++compromises;
    }
    // The first three prompts come before any solve. The first compromise is there at the first
    // end question and through the goals of the second cycle, and the second one at the last
    // prompt.
    const size_t expected[] = {0, 0, 0, 1, 1, 1, 2};
    EXPECT_EQ(compromises, expected[i]) << "answer " << i + 1;
  }
  EXPECT_NE(console.snapshots[0].find("* Goal Attainment method *"), std::string::npos);
  EXPECT_NE(console.snapshots[1].find("* intensity of importance *"), std::string::npos);
  EXPECT_NE(console.snapshots[1].find("* positive ideal pay-off table *"), std::string::npos);
  EXPECT_NE(console.snapshots[3].find("* goals by Decision Maker *"), std::string::npos);
  std::remove(results.c_str());
}

TEST(Program, ModelTooLargeToSolveIsRefused) {
  // 6000 rows of one variable: the goal attainment tables would pass 2^26 cells.
  const std::string model = test_temp_path("large.lpx");
  {
    // The stream closes at the end of this block, so the model is complete on disk before the
    // program reads it.
    std::ofstream out(model, std::ios::binary);
    out << "Large\r\nmax x1;\r\ns.t.\r\n";
    // With the objective row and the cost row the table has 6002 rows, so 11182 columns are enough
    // to pass 67108864 cells.
    for (int i = 0; i < 6000; ++i) out << "x1 < 1;\r\n";
    out << "end\r\n";
  }
  const ProgramRun run = run_program(model, "1", {});
  EXPECT_EQ(run.status, 2);
  // Searching backwards from position 0 can match only at the start, so the refusal must be the
  // first thing in the file, ahead of any heading.
  EXPECT_EQ(run.results.rfind("The model is too large to solve: ", 0), 0u) << run.results;
  // The refusal comes before the dialogue, so nothing may have been shown or asked.
  EXPECT_EQ(run.console, "");
}

}  // namespace

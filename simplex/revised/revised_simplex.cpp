// The passes of the revised simplex method: pricing, entering column, ratio test, pivot.
#include <algorithm>
#include <cmath>

#include "revised.h"
#include "simplex_constants.h"
#include "simplex_rules.h"

void compute_multipliers(const RevisedProblem& problem, const double* cost, double* pi) {
  const Table& inverse = problem.basis_inverse;
  for (int i = 1; i <= problem.m; ++i) {
    double sum = 0.0;
    double magnitude = 0.0;
    for (int k = 1; k <= problem.m; ++k) {
      const double term = cost[problem.basis[k]] * inverse[k][i];
      sum += term;
      magnitude += std::fabs(term);
    }
    pi[i] = cancel_sum(sum, magnitude);
  }
}

double reduced_cost_of(const RevisedProblem& problem, const double* cost, const double* pi,
                       int column) {
  double sum = 0.0;
  double magnitude = 0.0;
  for (int i = 1; i <= problem.m; ++i) {
    const double term = pi[i] * problem.matrix[i][column];
    sum += term;
    magnitude += std::fabs(term);
  }
  return cancel_sum(sum - cost[column], magnitude + std::fabs(cost[column]));
}

void compute_reduced_costs(RevisedProblem& problem, const double* cost, const double* pi) {
  const int N = problem.column_count;
  std::vector<double>& sums = problem.row_scratch;
  std::vector<double>& magnitudes = problem.magnitude_scratch;
  if (static_cast<int>(sums.size()) < N + 1) sums.resize(N + 1);
  if (static_cast<int>(magnitudes.size()) < N + 1) magnitudes.resize(N + 1);
  std::fill(sums.begin(), sums.begin() + N + 1, 0.0);
  std::fill(magnitudes.begin(), magnitudes.begin() + N + 1, 0.0);
  // Row by row through the matrix, adding in the order reduced_cost_of does.
  for (int i = 1; i <= problem.m; ++i) {
    const double p = pi[i];
    if (p == 0.0) continue;
    const double* row = problem.matrix[i];
    for (int j = 1; j <= N; ++j) {
      const double term = p * row[j];
      sums[j] += term;
      magnitudes[j] += std::fabs(term);
    }
  }
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    const int column = problem.nonbasic[k];
    problem.reduced_cost[k] =
        cancel_sum(sums[column] - cost[column], magnitudes[column] + std::fabs(cost[column]));
  }
}

void compute_entering_column(const RevisedProblem& problem, int column, std::vector<double>& y) {
  const Table& inverse = problem.basis_inverse;
  const int m = problem.m;
  std::vector<double>& a = problem.column_scratch;
  if (static_cast<int>(a.size()) < m + 1) a.resize(m + 1);
  for (int k = 1; k <= m; ++k) a[k] = problem.matrix[k][column];
  for (int i = 1; i <= m; ++i) {
    const double* row = inverse[i];
    double sum = 0.0;
    double magnitude = 0.0;
    for (int k = 1; k <= m; ++k) {
      const double term = row[k] * a[k];
      sum += term;
      magnitude += std::fabs(term);
    }
    y[i] = cancel_sum(sum, magnitude);
  }
}

void pivot_basis_inverse(RevisedProblem& problem, int r, int s, double ds, std::vector<double>& y) {
  const int m = problem.m;
  const int entering = problem.nonbasic[s];
  problem.nonbasic[s] = problem.basis[r];
  problem.basis[r] = entering;

  y[0] = ds;
  Table& inverse = problem.basis_inverse;
  double* pivot_row = inverse[r];
  const double pivot = y[r];
  for (int j = 0; j <= m; ++j) pivot_row[j] = pivot_row[j] / pivot;
  for (int i = 0; i <= m; ++i) {
    if (i == r) continue;
    double* row = inverse[i];
    const double f = y[i];
    if (f == 0.0) continue;
    for (int j = 0; j <= m; ++j) row[j] = cancel_difference(row[j], row[j] - f * pivot_row[j]);
  }
}

void price_basis(RevisedProblem& problem) {
  const double* cost = problem.matrix[0];
  Table& inverse = problem.basis_inverse;
  double z = 0.0;
  for (int i = 1; i <= problem.m; ++i) z += cost[problem.basis[i]] * inverse[i][0];
  inverse[0][0] = z;
  compute_multipliers(problem, cost, inverse[0]);
}

namespace {

// True when an artificial column is basic at a positive value.
bool artificial_positive(const RevisedProblem& problem) {
  for (int a = 1; a <= problem.artificial_count; ++a) {
    const int column = problem.artificial_columns[a];
    for (int i = 1; i <= problem.m; ++i) {
      if (problem.basis[i] == column && problem.basis_inverse[i][0] > 0) return true;
    }
  }
  return false;
}

void save_state(RevisedProblem& problem) {
  RevisedProblem::Saved& saved = problem.saved;
  const int N = problem.column_count;
  const int m = problem.m;
  std::copy(problem.matrix[0], problem.matrix[0] + N + 1, saved.cost.begin());
  std::copy(problem.basis.begin(), problem.basis.begin() + m + 1, saved.basis.begin());
  std::copy(problem.nonbasic.begin(), problem.nonbasic.begin() + N + 1, saved.nonbasic.begin());
  std::copy(problem.reduced_cost.begin(), problem.reduced_cost.begin() + N + 1,
            saved.reduced_cost.begin());
  saved.nonbasic_count = problem.nonbasic_count;
  for (int i = 0; i <= m; ++i) {
    std::copy(problem.basis_inverse[i], problem.basis_inverse[i] + m + 1, saved.basis_inverse[i]);
  }
}

void restore_state(RevisedProblem& problem) {
  const RevisedProblem::Saved& saved = problem.saved;
  const int N = problem.column_count;
  const int m = problem.m;
  std::copy(saved.cost.begin(), saved.cost.begin() + N + 1, problem.matrix[0]);
  std::copy(saved.basis.begin(), saved.basis.begin() + m + 1, problem.basis.begin());
  std::copy(saved.nonbasic.begin(), saved.nonbasic.begin() + N + 1, problem.nonbasic.begin());
  std::copy(saved.reduced_cost.begin(), saved.reduced_cost.begin() + N + 1,
            problem.reduced_cost.begin());
  problem.nonbasic_count = saved.nonbasic_count;
  for (int i = 0; i <= m; ++i) {
    std::copy(saved.basis_inverse[i], saved.basis_inverse[i] + m + 1, problem.basis_inverse[i]);
  }
}

// Phase 1 from the current basis, silently: maximise minus the sum of the
// artificial columns (bounded, so it ends optimal unless stopped). The model
// is feasible when no artificial column is positive afterwards; `passes`
// counts on.
PassEnd run_phase_one(RevisedProblem& problem, int& passes) {
  double* cost = problem.matrix[0];
  for (int j = 0; j <= problem.column_count; ++j) cost[j] = problem.is_artificial[j] ? -1.0 : 0.0;
  return run_revised_passes(problem, PassRules(), passes);
}

enum class Recheck { kInfeasible, kUnbounded, kSolveOn, kStopped };

// A Big-M solve that ended (`end`) with an artificial column still positive:
// the model may have no feasible solution, or the penalty may be too small
// for its costs. A silent phase 1 decides. kInfeasible and kUnbounded leave
// the problem as it was found; kSolveOn leaves it at the feasible basis of
// phase 1 with the penalised cost row back in row 0, and its pivots added to
// iteration_count.
Recheck recheck_penalty(RevisedProblem& problem, PassEnd end, int& iteration_count) {
  save_state(problem);
  int passes = 0;
  if (run_phase_one(problem, passes) != PassEnd::kOptimal) {
    restore_state(problem);
    return Recheck::kStopped;
  }
  if (artificial_positive(problem)) {
    restore_state(problem);
    return Recheck::kInfeasible;
  }
  const int N = problem.column_count;
  if (end == PassEnd::kUnbounded) {
    // The penalised problem's ray may be the model's own: try from the
    // feasible basis, then start again from where the solve ended.
    std::copy(problem.saved.cost.begin(), problem.saved.cost.begin() + N + 1, problem.matrix[0]);
    PassRules held;
    held.hold_zero_artificials = true;
    int trial = 0;
    const PassEnd from_feasible = run_revised_passes(problem, held, trial);
    restore_state(problem);
    if (from_feasible == PassEnd::kUnbounded) return Recheck::kUnbounded;
    if (from_feasible == PassEnd::kStopped) return Recheck::kStopped;
    // The saved state is still the one restored: phase 1 again from there.
    passes = 0;
    run_phase_one(problem, passes);
  }
  std::copy(problem.saved.cost.begin(), problem.saved.cost.begin() + N + 1, problem.matrix[0]);
  iteration_count += passes;
  return Recheck::kSolveOn;
}

// The end of a solve: the unbounded message, or the infeasible one when an
// artificial column is basic at a positive value (one basic at 0 marks a
// redundant or degenerate row, not an infeasible model). Returns 0 or 1.
int end_of_solve(RevisedProblem& problem, PassEnd end, const BigMMessages& messages) {
  if (end == PassEnd::kUnbounded) {
    problem.results->text(messages.unbounded);
    return 1;
  }
  if (artificial_positive(problem)) {
    problem.results->text(messages.infeasible);
    return 1;
  }
  return 0;
}

// The Big-M solve shared by revmex and the multi-objective methods: passes,
// and the penalty recheck when an artificial column ends positive. `rules`
// are those of the first passes; after a recheck the artificial columns are
// held at 0. Writes the messages; returns 0, 1 or kSolveStopped.
int solve_penalised(RevisedProblem& problem, PassRules rules, const BigMMessages& messages,
                    int& iteration_count) {
  bool rechecked = false;
  for (;;) {
    const PassEnd end = run_revised_passes(problem, rules, iteration_count);
    if (end == PassEnd::kStopped) return kSolveStopped;
    if (!rechecked && artificial_positive(problem)) {
      rechecked = true;
      switch (recheck_penalty(problem, end, iteration_count)) {
        case Recheck::kStopped:
          return kSolveStopped;
        case Recheck::kInfeasible:
          problem.results->text(messages.infeasible);
          return 1;
        case Recheck::kUnbounded:
          problem.results->text(messages.unbounded);
          return 1;
        case Recheck::kSolveOn:
          problem.results->text(messages.penalty_too_small);
          rules.hold_zero_artificials = true;
          continue;
      }
    }
    return end_of_solve(problem, end, messages);
  }
}

const BigMMessages kLpMessages{"\n\n   * unbounded LP problem *\n\n",
                               "\n\n   * infeasible LP problem *\n"};

}  // namespace

PassEnd run_revised_passes(RevisedProblem& problem, const PassRules& rules, int& iteration_count) {
  const int m = problem.m;
  Table& inverse = problem.basis_inverse;
  const double* cost = problem.matrix[0];
  std::vector<double>& y = problem.entering_column;
  // The first pass counts against 0.0, so a start at z = 0 counts as unchanged.
  StallCounter stall(0.0);
  // Row 0 from the basis once; from then on each pivot keeps it current.
  price_basis(problem);

  for (;;) {
    stall.record(inverse[0][0]);
    const int positions = problem.nonbasic_count;
    compute_reduced_costs(problem, cost, inverse[0]);
    double ds = 0.0;
    const int s = choose_entering_column(positions, problem.reduced_cost, problem.nonbasic,
                                         problem.is_artificial, stall.count(), ds);
    if (rules.display) print_revised_state(problem, rules.shown_kind, s);
    if (s == 0) return PassEnd::kOptimal;
    if (iteration_count >= problem.pass_limit) return PassEnd::kStopped;
    ++iteration_count;

    compute_entering_column(problem, problem.nonbasic[s], y);
    // Once the switch is on, ties go to the lowest basic column (Bland's rule).
    const bool lowest_index = stall.count() >= kStallLimit;
    const int r = choose_leaving_row(
        m, [&](int i) { return inverse[i][0]; }, [&](int i) { return y[i]; },
        [&](int i) {
          return rules.hold_zero_artificials && problem.is_artificial[problem.basis[i]];
        },
        kRatioStart, lowest_index ? &problem.basis : nullptr);
    if (r == 0) return PassEnd::kUnbounded;
    if (rules.display) print_pivot_column(problem, iteration_count, r, y);
    pivot_basis_inverse(problem, r, s, ds, y);
  }
}

int run_revised_simplex(RevisedProblem& problem, int shown_kind, int phase, int& iteration_count) {
  PassRules rules;
  rules.shown_kind = shown_kind;
  // In phase 2 an artificial column still basic (at 0) may leave, never rise.
  rules.hold_zero_artificials = phase == 2;
  rules.display = problem.display_flag == 'Y';
  iteration_count = 0;
  if (phase == 0) return solve_penalised(problem, rules, kLpMessages, iteration_count);
  const PassEnd end = run_revised_passes(problem, rules, iteration_count);
  if (end == PassEnd::kStopped) return kSolveStopped;
  return end_of_solve(problem, end, kLpMessages);
}

int solve_bigm(RevisedProblem& problem, const BigMMessages& messages) {
  int iterations = 0;
  return solve_penalised(problem, PassRules(), messages, iterations);
}

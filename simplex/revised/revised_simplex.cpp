// The passes of the revised simplex method: pricing, entering column, ratio test, pivot.
#include <algorithm>

#include "revised.h"
#include "simplex_constants.h"
#include "simplex_rules.h"

void compute_multipliers(const RevisedProblem& problem, const double* cost, double* pi) {
  const Table& inverse = problem.basis_inverse;
  for (int i = 1; i <= problem.m; ++i) {
    double sum = 0.0;
    for (int k = 1; k <= problem.m; ++k) sum += cost[problem.basis[k]] * inverse[k][i];
    pi[i] = round_to_zero(sum);
  }
}

double reduced_cost_of(const RevisedProblem& problem, const double* cost, const double* pi,
                       int column) {
  double sum = 0.0;
  for (int i = 1; i <= problem.m; ++i) sum += pi[i] * problem.matrix[i][column];
  return round_to_zero(sum - cost[column]);
}

void compute_reduced_costs(RevisedProblem& problem, const double* cost, const double* pi) {
  const int N = problem.column_count;
  std::vector<double>& sums = problem.row_scratch;
  if (static_cast<int>(sums.size()) < N + 1) sums.resize(N + 1);
  std::fill(sums.begin(), sums.begin() + N + 1, 0.0);
  // Row by row through the matrix, adding in the order reduced_cost_of does.
  for (int i = 1; i <= problem.m; ++i) {
    const double p = pi[i];
    if (p == 0.0) continue;
    const double* row = problem.matrix[i];
    for (int j = 1; j <= N; ++j) sums[j] += p * row[j];
  }
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    const int column = problem.nonbasic[k];
    problem.reduced_cost[k] = round_to_zero(sums[column] - cost[column]);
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
    for (int k = 1; k <= m; ++k) sum += row[k] * a[k];
    y[i] = round_to_zero(sum);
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
  for (int j = 0; j <= m; ++j) pivot_row[j] = round_to_zero(pivot_row[j] / pivot);
  for (int i = 0; i <= m; ++i) {
    if (i == r) continue;
    double* row = inverse[i];
    const double f = y[i];
    if (f == 0.0) continue;
    for (int j = 0; j <= m; ++j) row[j] = round_to_zero(row[j] - f * pivot_row[j]);
  }
}

namespace {

// Row 0 of the basis inverse from scratch: z = c'B x B^-1 b (not rounded)
// and the pricing vector.
void price_basis(RevisedProblem& problem) {
  const double* cost = problem.matrix[0];
  Table& inverse = problem.basis_inverse;
  double z = 0.0;
  for (int i = 1; i <= problem.m; ++i) z += cost[problem.basis[i]] * inverse[i][0];
  inverse[0][0] = z;
  compute_multipliers(problem, cost, inverse[0]);
}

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

// Phase 1 from the current basis: maximise minus the sum of the artificial
// columns. True when they cannot all reach 0, so the model has no feasible
// solution. The problem is left as it was found; nothing is written.
bool model_has_no_feasible_solution(RevisedProblem& problem) {
  save_state(problem);
  double* cost = problem.matrix[0];
  for (int j = 0; j <= problem.column_count; ++j) cost[j] = problem.is_artificial[j] ? -1.0 : 0.0;
  int iterations = 0;
  const bool infeasible =
      run_revised_passes(problem, PassRules(), iterations) == PassEnd::kOptimal &&
      artificial_positive(problem);
  restore_state(problem);
  return infeasible;
}

}  // namespace

PassEnd run_revised_passes(RevisedProblem& problem, const PassRules& rules, int& iteration_count) {
  const int m = problem.m;
  Table& inverse = problem.basis_inverse;
  const double* cost = problem.matrix[0];
  std::vector<double>& y = problem.entering_column;
  iteration_count = 0;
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
    const int r = choose_leaving_row(
        m, [&](int i) { return inverse[i][0]; }, [&](int i) { return y[i]; },
        [&](int i) {
          return rules.hold_zero_artificials && problem.is_artificial[problem.basis[i]];
        });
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
  const PassEnd end = run_revised_passes(problem, rules, iteration_count);
  if (end == PassEnd::kStopped) return kSolveStopped;
  if (end == PassEnd::kUnbounded) {
    // A penalised problem can be unbounded although the model itself has no
    // feasible solution; that model is reported infeasible.
    if (phase == 0 && artificial_positive(problem) && model_has_no_feasible_solution(problem)) {
      problem.results->text("\n\n   * infeasible LP problem *\n");
    } else {
      problem.results->text("\n\n   * unbounded LP problem *\n\n");
    }
    return 1;
  }
  if (artificial_positive(problem)) {
    problem.results->text("\n\n   * infeasible LP problem *\n");
    return 1;
  }
  return 0;
}

int solve_bigm(RevisedProblem& problem, const BigMMessages& messages) {
  int iterations = 0;
  const PassEnd end = run_revised_passes(problem, PassRules(), iterations);
  if (end == PassEnd::kStopped) return kSolveStopped;
  if (end == PassEnd::kUnbounded) {
    const bool infeasible = artificial_positive(problem) && model_has_no_feasible_solution(problem);
    problem.results->text(infeasible ? messages.infeasible : messages.unbounded);
    return 1;
  }
  // An artificial column basic at 0 marks a redundant or degenerate row, not
  // an infeasible model.
  if (artificial_positive(problem)) {
    problem.results->text(messages.infeasible);
    return 1;
  }
  return 0;
}

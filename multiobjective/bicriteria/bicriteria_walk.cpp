// The solves of the bicriteria method and the walk over adjacent nondominated solutions.
#include <algorithm>

#include "bicriteria.h"
#include "simplex_constants.h"
#include "simplex_rules.h"

namespace {

// Leaving row for the column whose basis terms are in y: the rows with
// y(i) > 0 compete with x_B(i) / y(i), the smallest wins, the lower row on ties.
int walk_leaving_row(const RevisedProblem& problem, const std::vector<double>& y) {
  const Table& inverse = problem.basis_inverse;
  return choose_leaving_row(
      problem.m, [&](int i) { return inverse[i][0]; }, [&](int i) { return y[i]; },
      no_zero_artificial, kWalkRatioStart);
}

}  // namespace

void add_tie_solutions(Bicriteria& run, int entering_position, double best_ratio) {
  RevisedProblem& problem = run.problem;
  const int m = problem.m;
  Table& inverse = problem.basis_inverse;
  std::vector<double>& y = problem.entering_column;
  for (int i = 1; i <= m; ++i) run.kept_values[i] = inverse[i][0];

  for (int s = 1; s <= problem.nonbasic_count; ++s) {
    if (s == entering_position) continue;
    // The other columns that improve objective 2 at the same smallest ratio.
    if (!(run.rc2[s] < 0.0 && run.ratio[s] == best_ratio)) continue;
    const int column = problem.nonbasic[s];
    compute_entering_column(problem, column, y);
    const int r = walk_leaving_row(problem, y);
    if (r == 0) continue;  // no row limits this column: no adjacent solution

    inverse[r][0] = round_to_zero(inverse[r][0] / y[r]);
    for (int i = 1; i <= m; ++i) {
      if (i != r) inverse[i][0] = round_to_zero(inverse[i][0] - y[i] * inverse[r][0]);
    }
    std::copy(problem.basis.begin(), problem.basis.begin() + m + 1, run.recorded_basis.begin());
    run.recorded_basis[r] = column;
    const int k = run.solution_table.add_row(true);
    record_solution(run, k, run.recorded_basis);
    for (int i = 1; i <= m; ++i) inverse[i][0] = run.kept_values[i];
  }
}

int choose_walk_column(Bicriteria& run, int stall_count, bool& tie, double& best_ratio) {
  const RevisedProblem& problem = run.problem;
  const int positions = problem.nonbasic_count;
  best_ratio = kWalkRatioStart;
  bool tied = false;
  int s = 0;
  for (int p = 1; p <= positions; ++p) {
    run.ratio[p] = 0.0;
    if (!(run.rc2[p] < 0.0)) continue;
    run.ratio[p] = -run.rc1[p] / run.rc2[p];
    if (run.ratio[p] == best_ratio) {
      tied = true;
    } else if (run.ratio[p] < best_ratio) {
      best_ratio = run.ratio[p];
      s = p;
      tied = false;
    }
  }
  if (stall_count < kStallLimit) {
    tie = tied;
    return s;
  }
  // After a stall the lowest column number, but only among the columns at
  // the smallest ratio: any other column would leave the nondominated edge.
  for (int p = s + 1; p <= positions; ++p) {
    if (run.rc2[p] < 0.0 && run.ratio[p] == best_ratio &&
        problem.nonbasic[p] < problem.nonbasic[s]) {
      s = p;
    }
  }
  return s;
}

SolveOutcome reach_lexicographic_optimum(Bicriteria& run) {
  RevisedProblem& problem = run.problem;
  const int m = problem.m;
  Table& inverse = problem.basis_inverse;
  double* cost = problem.matrix[0];
  std::copy(inverse[0], inverse[0] + m + 1, run.kept_pricing.begin());
  run.kept_exclusion = problem.is_artificial;

  // A column that would lower Z1 stays at 0, like the artificial columns:
  // every basis reached from here is an optimum of objective 1.
  compute_multipliers(problem, cost, inverse[0]);
  compute_reduced_costs(problem, cost, inverse[0]);
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    if (problem.reduced_cost[k] > 0.0) problem.is_artificial[problem.nonbasic[k]] = 1;
  }

  const double* objective2 = problem.matrix[m + 2];
  std::copy(objective2 + 1, objective2 + problem.column_count + 1, cost + 1);
  cost[0] = 0.0;
  PassRules rules;
  rules.hold_zero_artificials = true;
  const long limit = problem.pass_limit;
  problem.pass_limit = limit - run.walk_passes;
  int iterations = 0;
  const PassEnd end = run_revised_passes(problem, rules, iterations);
  problem.pass_limit = limit;
  run.walk_passes += iterations;
  problem.is_artificial = run.kept_exclusion;

  // Row 0 for the walk: as the best-value solve left it, or afresh for
  // objective 1 at the basis reached.
  build_best_cost_row(problem);
  if (iterations == 0) {
    std::copy(run.kept_pricing.begin(), run.kept_pricing.begin() + m + 1, inverse[0]);
  } else {
    price_basis(problem);
  }
  if (pass_failed(end)) return SolveOutcome::kStopped;
  return end == PassEnd::kUnbounded ? SolveOutcome::kUnbounded : SolveOutcome::kOptimal;
}

SolveOutcome walk_nondominated(Bicriteria& run) {
  RevisedProblem& problem = run.problem;
  const int m = problem.m;
  const int n = problem.n;
  Table& inverse = problem.basis_inverse;
  const double* cost = problem.matrix[0];  // still the best-value cost row of objective 1
  const double* objective2 = problem.matrix[m + 2];
  std::vector<double>& y = problem.entering_column;
  // The held value starts at the objective value the best-value solve left.
  StallCounter stall(inverse[0][0]);
  bool tie = false;

  for (;;) {
    compute_multipliers(problem, cost, inverse[0]);
    compute_multipliers(problem, objective2, run.pi2.data());
    const int positions = problem.nonbasic_count;
    compute_reduced_costs(problem, cost, inverse[0]);
    std::copy(problem.reduced_cost.begin(), problem.reduced_cost.begin() + positions + 1,
              run.rc1.begin());
    compute_reduced_costs(problem, objective2, run.pi2.data());
    std::copy(problem.reduced_cost.begin(), problem.reduced_cost.begin() + positions + 1,
              run.rc2.begin());

    double best = kWalkRatioStart;
    const bool by_ratio = stall.count() < kStallLimit;
    const int s = choose_walk_column(run, stall.count(), tie, best);
    if (s == 0) return SolveOutcome::kOptimal;  // the last solution is optimal for objective 2
    if (run.walk_passes >= problem.pass_limit) return SolveOutcome::kStopped;
    ++run.walk_passes;

    if (by_ratio && tie) add_tie_solutions(run, s, best);

    compute_entering_column(problem, problem.nonbasic[s], y);
    const int r = walk_leaving_row(problem, y);
    if (r == 0) return SolveOutcome::kUnbounded;
    // Rows 1..m only: with y(0) = 0 row 0 stays as it is, and the next step
    // computes the multipliers afresh.
    pivot_basis_inverse(problem, r, s, 0.0, y);
    const int k = run.solution_table.add_row(false);
    record_solution(run, k, problem.basis);
    stall.record(run.solution_table[k][n + 2]);
  }
}

BicriteriaEnd solve_bicriteria(Bicriteria& run, SolveObserver* observer) {
  RevisedProblem& problem = run.problem;
  const int n = problem.n;
  setup_bicriteria(problem, run.objective_kind);
  BicriteriaEnd end;

  // Worst values: whatever these solves end with, the run goes on.
  for (int d = 1; d <= 2; ++d) {
    build_worst_cost_row(problem, d);
    restart_revised_basis(problem);
    if (solve_bigm(problem, observer) == SolveOutcome::kStopped) {
      end.outcome = SolveOutcome::kStopped;
      return end;
    }
    run.solution_table[0][n + d] = problem.basis_inverse[0][0];
  }

  build_best_cost_row(problem);
  restart_revised_basis(problem);
  end.outcome = solve_bigm(problem, observer);
  if (end.outcome != SolveOutcome::kOptimal) return end;
  // From the optimum of objective 1 on, only objective 2 can grow without limit.
  end.outcome = reach_lexicographic_optimum(run);
  if (end.outcome == SolveOutcome::kOptimal) {
    const int first = run.solution_table.add_row(false);
    record_solution(run, first, problem.basis);
    end.outcome = walk_nondominated(run);
  }
  end.objective2_unbounded = end.outcome == SolveOutcome::kUnbounded;
  return end;
}

// wendix's LP solves on the revised simplex library: a silent two-phase start,
// then every cost vector from the basis the solve before it left.
#include "lp_solve.h"

#include <algorithm>

#include "revised.h"

struct LpSolver::State {
  RevisedProblem problem;
  bool phase_one_done = false;
  bool feasible = false;
  std::vector<char> kept_exclusion;
};

LpSolver::LpSolver() : state_(std::make_unique<State>()) {}
LpSolver::~LpSolver() = default;

std::optional<TooLarge> LpSolver::load(const LpModel& model) {
  RevisedProblem& problem = state_->problem;
  if (const auto refusal = load_revised_model(model, LpMethod::kTwoPhase, problem)) {
    return refusal;
  }
  // Working columns, normalised rows, starting basis and the phase-1 cost row.
  prepare_revised_model(problem, nullptr);
  state_->phase_one_done = false;
  state_->feasible = false;
  return std::nullopt;
}

long LpSolver::pass_limit() const { return state_->problem.pass_limit; }

namespace {

// Row 0 of the working matrix from a cost vector over the variables 1..n: the
// mirror column of a free variable costs the negated amount, the added columns 0.
void set_cost_row(RevisedProblem& problem, const std::vector<double>& cost) {
  double* row = problem.matrix[0];
  std::fill(row, row + problem.column_count + 1, 0.0);
  for (int j = 1; j <= problem.n; ++j) row[j] = cost[j];
  for (int f = 1; f <= problem.u; ++f) row[problem.n + f] = -cost[problem.unrestricted[f]];
}

// The passes from the current feasible basis; an artificial column still
// basic after phase 1 stays at 0 and the others never enter.
PassEnd solve_from_basis(RevisedProblem& problem) {
  PassRules rules;
  rules.phase = SolvePhase::kPhaseTwo;
  rules.hold_zero_artificials = true;
  int passes = 0;
  return run_revised_passes(problem, rules, passes);
}

SolveOutcome outcome_of(PassEnd end) {
  switch (end) {
    case PassEnd::kOptimal:
      return SolveOutcome::kOptimal;
    case PassEnd::kUnbounded:
      return SolveOutcome::kUnbounded;
    case PassEnd::kUncertified:
      return SolveOutcome::kUncertified;
    case PassEnd::kStopped:
      break;
  }
  return SolveOutcome::kStopped;
}

}  // namespace

SolveOutcome LpSolver::maximise(const std::vector<double>& cost, const std::vector<double>* tie,
                                std::vector<double>& x) {
  RevisedProblem& problem = state_->problem;
  if (!state_->phase_one_done) {
    // Phase 1: maximise minus the sum of the artificial columns.
    PassRules rules;
    rules.phase = SolvePhase::kPhaseOne;
    int passes = 0;
    const PassEnd end = run_revised_passes(problem, rules, passes);
    if (pass_failed(end)) return failed_outcome(end);
    state_->phase_one_done = true;
    state_->feasible = !artificial_positive(problem, problem.basis_inverse);
  }
  if (!state_->feasible) return SolveOutcome::kInfeasible;

  set_cost_row(problem, cost);
  PassEnd end = solve_from_basis(problem);
  if (end == PassEnd::kOptimal && tie != nullptr) {
    // Among the optima: every nonbasic column whose reduced cost is positive
    // stays at 0, like the artificial columns, so every basis reached from
    // here is still optimal for `cost`.
    price_optimal_basis(problem);
    state_->kept_exclusion = problem.is_artificial;
    for (int k = 1; k <= problem.nonbasic_count; ++k) {
      if (problem.reduced_cost[k] > 0.0) problem.is_artificial[problem.nonbasic[k]] = 1;
    }
    set_cost_row(problem, *tie);
    end = solve_from_basis(problem);
    problem.is_artificial.swap(state_->kept_exclusion);
  }
  if (end != PassEnd::kOptimal) return outcome_of(end);

  x = model_point(problem, problem.basis_inverse).x;
  return SolveOutcome::kOptimal;
}

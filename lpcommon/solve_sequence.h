// What the tableau and the revised method share in the order of a solve: the
// phases of a whole solve, and the Big-M method's check of a penalised solve
// that ends with an artificial column still positive.
#pragma once

#include "solve_observer.h"
#include "working_lp.h"

// How a run of passes on the current objective ended.
// kStopped: no progress for the pass limit; kUncertified: the working table
// could not be recomputed from the model to confirm the end.
enum class PassEnd { kOptimal, kUnbounded, kStopped, kUncertified };

// The outcome a failed run of passes gives.
inline SolveOutcome failed_outcome(PassEnd end) {
  return end == PassEnd::kUncertified ? SolveOutcome::kUncertified : SolveOutcome::kStopped;
}
inline bool pass_failed(PassEnd end) {
  return end == PassEnd::kStopped || end == PassEnd::kUncertified;
}

// What the check needs of a simplex variant:
//   PassEnd passes(bool hold_artificials, int& iteration_count)
//       the passes on the penalised objective from the current basis;
//   bool artificial_positive()
//       an artificial column basic at a positive value;
//   PassEnd phase_one(int& passes)
//       a silent phase 1 from the solve's basis into a trial state (the
//       solve's own state is kept), `passes` counting its pivots;
//   bool trial_artificial_positive()
//       the same test on the trial state;
//   PassEnd penalised_from_trial()
//       silently, the penalised objective from the trial's feasible basis with
//       the artificial columns held at 0; the solve's own state is kept;
//   void adopt_trial()
//       the solve takes over the trial's basis, penalised objective priced out;
//   void feasible_basis_adopted(int iteration_count)
//       tells the observer that the solve goes on from there;
//   bool certified(), bool certified_infeasible()
//       the optimum, or phase 1's end with an artificial column positive,
//       certified afresh from the model's own data (see certify_optimum and
//       certify_infeasible); otherwise the working table recomputed, and
//       the failure noted in the problem's `uncertified`;
//   bool trial_certified_infeasible()
//       the same for the trial state after trial_artificial_positive().
//
// A Big-M solve that ends, optimal or unbounded, with an artificial column
// positive may be infeasible, or its penalty may be too small for the
// model's costs: phase 1 decides. A model without a feasible solution is
// infeasible; a feasible one is solved on from phase 1's basis with the
// artificial columns held at 0 (unless, when the penalised problem was
// unbounded, the model itself is unbounded from there). Without the check
// (`check` false: phase 1 and 2 of the two-phase method) the end is taken as
// it stands. `hold_artificials` is the rule of the first passes.
template <class Method>
SolveOutcome solve_with_penalty_check(Method& method, bool check, bool hold_artificials,
                                      int& iteration_count) {
  bool rechecked = !check;
  bool recertified = false;
  for (;;) {
    const PassEnd end = method.passes(hold_artificials, iteration_count);
    if (pass_failed(end)) return failed_outcome(end);
    if (!rechecked && method.artificial_positive()) {
      rechecked = true;
      int passes = 0;
      const PassEnd trial = method.phase_one(passes);
      if (pass_failed(trial)) {
        iteration_count += passes;
        return failed_outcome(trial);
      }
      if (method.trial_artificial_positive()) {
        if (method.trial_certified_infeasible()) return SolveOutcome::kInfeasible;
        return SolveOutcome::kUncertified;
      }
      if (end == PassEnd::kUnbounded) {
        // The penalised problem's ray may be the model's own.
        const PassEnd from_feasible = method.penalised_from_trial();
        if (from_feasible == PassEnd::kUnbounded) return SolveOutcome::kUnbounded;
        if (pass_failed(from_feasible)) return failed_outcome(from_feasible);
        passes = 0;
        method.phase_one(passes);
      }
      method.adopt_trial();
      iteration_count += passes;
      hold_artificials = true;
      method.feasible_basis_adopted(iteration_count);
      continue;
    }
    if (end == PassEnd::kUnbounded) return SolveOutcome::kUnbounded;
    if (method.artificial_positive()) {
      if (method.certified_infeasible()) return SolveOutcome::kInfeasible;
    } else if (method.certified()) {
      return SolveOutcome::kOptimal;
    }
    // The method goes on from the recomputed basis once; an optimum it
    // still cannot certify is not reported as one.
    if (recertified) return SolveOutcome::kUncertified;
    recertified = true;
    hold_artificials = true;
  }
}

// The whole solve of one method on a loaded problem: set-up, then the Big-M
// solve, or phase 1 (for a model with artificial columns) and phase 2.
// prepare(problem, observer), prepare_phase_two(problem, observer) and
// solve(problem, phase, observer, passes) are the method's own.
template <class Problem, class Prepare, class PreparePhaseTwo, class Solve>
MethodEnd solve_in_phases(Problem& problem, SolveObserver* observer, Prepare prepare,
                          PreparePhaseTwo prepare_phase_two, Solve solve) {
  MethodEnd end;
  prepare(problem, observer);
  if (problem.method == LpMethod::kBigM) {
    end.outcome = solve(problem, SolvePhase::kBigM, observer, end.phase_two);
    return end;
  }
  if (problem.artificial_count > 0) {
    end.outcome = solve(problem, SolvePhase::kPhaseOne, observer, end.phase_one);
    if (end.outcome != SolveOutcome::kOptimal) return end;
  }
  prepare_phase_two(problem, observer);
  end.outcome = solve(problem, SolvePhase::kPhaseTwo, observer, end.phase_two);
  return end;
}

// The one place where wendix calls the project's LP solver: maximise a cost
// vector over the constraints of a model, then, among its optima, a second one.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lp_model.h"
#include "working_lp.h"

// One LP over fixed constraints, solved again and again for different cost
// vectors. Feasibility is settled once (a phase 1); every later solve starts
// from the basis the one before left, so a run of related solves is cheap.
class LpSolver {
 public:
  LpSolver();
  ~LpSolver();
  LpSolver(const LpSolver&) = delete;
  LpSolver& operator=(const LpSolver&) = delete;

  // Takes the constraint rows, relations and free variables of `model`; its
  // objective rows are not looked at. Returns the table that would not fit
  // when the model is too large to solve, none when it is loaded.
  std::optional<TooLarge> load(const LpModel& model);

  // Maximises cost . x over the constraints; when `tie` is given, maximises
  // tie . x among the optima of cost. cost, tie and x count over the model's
  // variables 1..n (entry 0 unused); x receives the optimum. kUnbounded: the
  // cost, or the tie-break among its optima, grows without limit; kStopped: a
  // solve reached its pass limit.
  SolveOutcome maximise(const std::vector<double>& cost, const std::vector<double>* tie,
                        std::vector<double>& x);

  // Pivots one solve may take before it counts as stopped.
  long pass_limit() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

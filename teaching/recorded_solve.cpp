/*
 * Runs one solve on a private copy of the model, picking at run time between two engines that
 * share the same load, solve and collect sequence through a template.
 */
#include "recorded_solve.h"

#include "revised.h"
#include "solver_frame.h"
#include "tableau.h"

namespace {

// Loads and solves `working` by the engine of Problem with `recorder` watching.
template <class Problem, class Load, class Solve>
std::optional<std::string> solve_recorded(const LpModel& working, LpMethod start, Load load,
                                          Solve solve, SolveRecorder& recorder, MethodEnd& end,
                                          std::string& uncertified) {
  Problem problem;
  // A refused load returns before the solve, so `end` and `uncertified` keep the values they came
  // in with.
  if (auto refusal = refusal_message(load(working, start, problem))) return refusal;
  end = solve(problem, &recorder);
  // Taken out here because `problem` is destroyed on return.
  uncertified = problem.uncertified;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> record_solve(const LpModel& model, SimplexMethod method,
                                        RecordedSolve& recorded, MethodEnd& end) {
  LpModel working = model;
  set_working_objective(working);
  SolveRecorder recorder;
  std::string uncertified;
  const std::optional<std::string> refusal =
      method.engine == SimplexEngine::kTableau
          ? solve_recorded<TableauProblem>(working, method.start, load_tableau, solve_by_tableau,
                                           recorder, end, uncertified)
          : solve_recorded<RevisedProblem>(working, method.start, load_revised_model,
                                           solve_by_revised, recorder, end, uncertified);
  // Reached after a refusal too: `recorded` is then overwritten from a recorder that watched no
  // solve, while `end` stays as the caller passed it.
  recorded = recorder.recorded();
  recorded.uncertified = uncertified;
  return refusal;
}

// The program sequence of rangemex.
#include "rangemex_program.h"

#include <optional>
#include <string>

#include "rangemex_help.h"
#include "revised.h"
#include "revised_report.h"
#include "sensitivity_report.h"
#include "simplex_program.h"
#include "solver_frame.h"

namespace {

// The ranges belong to one objective: a model with more objective rows is
// refused, as duomex refuses a model without exactly two.
std::optional<std::string> load_single_objective(const LpModel& model, LpMethod method,
                                                 RevisedProblem& problem) {
  if (model.objective_count != 1) {
    return "rangemex needs exactly one objective row (max or min); the model has " +
           std::to_string(model.objective_count);
  }
  return refusal_message(load_revised_model(model, method, problem));
}

struct SensitivityMethod {
  using Problem = RevisedProblem;
  using Report = LpReport;
  static constexpr auto load = load_single_objective;
  static constexpr auto solve = solve_by_revised;
  static constexpr auto write = write_sensitivity_report;
  static constexpr bool kTimed = false;
};

}  // namespace

int run_rangemex(int argc, char** argv) {
  // Files and messages as revmex2 has them.
  return run_simplex_program<SensitivityMethod>(
      argc, argv, kRevmex2Frame, kRangemexHelp, LpMethod::kTwoPhase,
      "\n* Sensitivity Analysis by the 2 Phase Revised Simplex Method *\n");
}

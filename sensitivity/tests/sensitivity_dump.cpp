// A test driver: the sensitivity analysis of one model file at full
// precision, one quantity a line, for the cross-check against glpsol.
//   sensitivity_dump MODEL
//   <outcome> [objective]
//   var NAME value reduced_cost cost cost_increase cost_decrease
//   row I activity slack rhs dual_price rhs_increase rhs_decrease
//   degenerate 0|1
#include <cstdio>

#include "model_reader.h"
#include "revised.h"
#include "sensitivity.h"
#include "solver_frame.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sensitivity_dump MODEL\n", stderr);
    return 2;
  }
  LpModel model;
  ModelError error;
  if (read_model(argv[1], model, error) != ModelRead::kRead) {
    std::fprintf(stderr, "%s\n", describe_model_error(error).c_str());
    return 2;
  }
  set_working_objective(model);
  RevisedProblem problem;
  if (load_revised_model(model, LpMethod::kTwoPhase, problem)) return 2;
  const MethodEnd end = solve_by_revised(problem, nullptr);
  if (end.outcome != SolveOutcome::kOptimal) {
    std::printf("%s\n", outcome_name(end.outcome));
    return 0;
  }
  SensitivityAnalysis analysis;
  analyse_sensitivity(problem, analysis);
  std::printf("optimal %.17g\n", analysis.objective);
  for (size_t j = 1; j < analysis.variables.size(); ++j) {
    const VariableSensitivity& v = analysis.variables[j];
    std::printf("var %s %.17g %.17g %.17g %.17g %.17g\n", v.name.c_str(), v.value, v.reduced_cost,
                v.cost, v.cost_increase, v.cost_decrease);
  }
  for (size_t i = 1; i < analysis.rows.size(); ++i) {
    const RowSensitivity& r = analysis.rows[i];
    std::printf("row %zu %.17g %.17g %.17g %.17g %.17g %.17g\n", i, r.activity, r.slack, r.rhs,
                r.dual_price, r.rhs_increase, r.rhs_decrease);
  }
  std::printf("degenerate %d\n", analysis.degenerate ? 1 : 0);
  return 0;
}

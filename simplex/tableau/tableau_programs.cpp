// The program sequences of tabmex and tabmex2.
#include "tableau_programs.h"

#include "solver_frame.h"
#include "tableau.h"

namespace {

// One tableau program: the model read, the solve with its displays and
// messages, the solution report at an optimum.
int run_tableau_program(int argc, char** argv, const FrameRules& frame, LpMethod method,
                        const char* method_line) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, frame, model, results, exit_status)) return exit_status;
  const DisplaySwitch display = display_switch(argv[3]);
  set_working_objective(model);

  TableauProblem problem;
  if (!load_tableau(model, method, results, problem)) return kExitBadModel;
  echo_model(model, results, method_line);
  TableauReport report(results, display, problem);
  const MethodEnd end = solve_by_tableau(problem, &report);
  if (end.outcome == SolveOutcome::kOptimal) {
    write_tableau_report(problem, results, end.phase_one, end.phase_two);
  }
  if (end.outcome == SolveOutcome::kStopped) {
    report_pass_limit(end.passes(), results);
    return kExitBadModel;
  }
  return kExitFinished;
}

}  // namespace

int run_tabmex(int argc, char** argv) {
  return run_tableau_program(argc, argv, kTabmexFrame, LpMethod::kBigM,
                             "\n* Big-M Tableau Simplex Method *\n");
}

int run_tabmex2(int argc, char** argv) {
  return run_tableau_program(argc, argv, kTabmex2Frame, LpMethod::kTwoPhase,
                             "\n* 2 Phase Tableau Simplex Method *\n");
}

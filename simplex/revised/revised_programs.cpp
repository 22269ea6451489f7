// The program sequences of revmex and revmex2.
#include "revised_programs.h"

#include "revised.h"
#include "solver_frame.h"

namespace {

// One revised program: the model read, the solve with its displays and
// messages, the solution report at an optimum. `timed` adds the
// computing-time line after the report.
int run_revised_program(int argc, char** argv, const FrameRules& frame, LpMethod method,
                        const char* method_line, bool timed) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, frame, model, results, exit_status)) return exit_status;
  const DisplaySwitch display = display_switch(argv[3]);
  set_working_objective(model);

  RevisedProblem problem;
  if (!load_revised_model(model, method, results, problem)) return kExitBadModel;
  echo_model(model, results, method_line);
  RevisedReport report(results, display, problem, kLpMessages);
  const long start = clock_milliseconds();
  const MethodEnd end = solve_by_revised(problem, &report);
  const long stop = clock_milliseconds();
  if (end.outcome == SolveOutcome::kOptimal) {
    write_revised_report(problem, results, end.phase_one, end.phase_two);
    if (timed) print_computing_time(start, stop);
  }
  if (end.outcome == SolveOutcome::kStopped) {
    report_pass_limit(end.passes(), results);
    return kExitBadModel;
  }
  results.close();
  return kExitFinished;
}

}  // namespace

int run_revmex(int argc, char** argv) {
  return run_revised_program(argc, argv, kRevmexFrame, LpMethod::kBigM,
                             "\n* Big-M Revised Simplex Method *\n", true);
}

int run_revmex2(int argc, char** argv) {
  return run_revised_program(argc, argv, kRevmex2Frame, LpMethod::kTwoPhase,
                             "\n* 2 Phase Revised Simplex Method *\n", false);
}

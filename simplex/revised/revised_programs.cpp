// The program sequences of revmex and revmex2.
#include "revised_programs.h"

#include "revised.h"
#include "simplex_constants.h"
#include "solver_frame.h"

int run_revmex(int argc, char** argv) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kRevmexFrame, model, results, exit_status)) return exit_status;
  const char flag = display_flag(argv[3]);
  set_working_objective(model);

  RevisedProblem problem;
  if (!load_revised_model(model, RevisedMethod::kBigM, flag, results, problem)) {
    return kExitBadModel;
  }
  echo_model(model, results, "\n* Big-M Revised Simplex Method *\n");
  const long start = clock_milliseconds();
  prepare_revised_model(problem);
  int iterations = 0;
  const int status = run_revised_simplex(problem, problem.objective_kind, 0, iterations);
  const long end = clock_milliseconds();
  if (status == 0) {
    write_revised_report(problem, 0, iterations);
    print_computing_time(start, end);
  } else if (status == kSolveStopped) {
    report_pass_limit(iterations, results);
    return kExitBadModel;
  }
  results.close();
  return kExitFinished;
}

int run_revmex2(int argc, char** argv) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kRevmex2Frame, model, results, exit_status)) {
    return exit_status;
  }
  const char flag = display_flag(argv[3]);
  set_working_objective(model);

  RevisedProblem problem;
  if (!load_revised_model(model, RevisedMethod::kTwoPhase, flag, results, problem)) {
    return kExitBadModel;
  }
  echo_model(model, results, "\n* 2 Phase Revised Simplex Method *\n");
  prepare_revised_model(problem);
  int status = 0;
  int phase_one = 0;
  int phase_two = 0;
  if (problem.artificial_count > 0) status = run_revised_simplex(problem, kMinimise, 1, phase_one);
  if (status == 0) {
    prepare_phase_two(problem);
    status = run_revised_simplex(problem, problem.objective_kind, 2, phase_two);
    if (status == 0) write_revised_report(problem, phase_one, phase_two);
  }
  if (status == kSolveStopped) {
    report_pass_limit(phase_one + phase_two, results);
    return kExitBadModel;
  }
  results.close();
  return kExitFinished;
}

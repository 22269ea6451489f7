// The program sequences of tabmex and tabmex2.
#include "tableau_programs.h"

#include "simplex_constants.h"
#include "solver_frame.h"
#include "tableau.h"

namespace {

// The exit status after a solve that ended with `status` after `iterations` pivots.
int finish(int status, int iterations, Report& results) {
  if (status == kSolveStopped) {
    report_pass_limit(iterations, results);
    return kExitBadModel;
  }
  return kExitFinished;
}

}  // namespace

int run_tabmex(int argc, char** argv) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kTabmexFrame, model, results, exit_status)) return exit_status;
  const char flag = display_flag(argv[3]);
  set_working_objective(model);

  TableauProblem problem;
  if (!load_tableau(model, TableauMethod::kBigM, flag, results, problem)) return kExitBadModel;
  echo_model(model, results, "\n* Big-M Tableau Simplex Method *\n");
  prepare_tableau(problem);
  int iterations = 0;
  const int status = run_tableau_simplex(problem, 0, problem.objective_kind, iterations);
  if (status == 0) write_tableau_report(problem, 0, iterations);
  return finish(status, iterations, results);
}

int run_tabmex2(int argc, char** argv) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kTabmex2Frame, model, results, exit_status)) return exit_status;
  const char flag = display_flag(argv[3]);
  set_working_objective(model);

  TableauProblem problem;
  if (!load_tableau(model, TableauMethod::kTwoPhase, flag, results, problem)) return kExitBadModel;
  echo_model(model, results, "\n* 2 Phase Tableau Simplex Method *\n");
  prepare_tableau(problem);
  int status = 0;
  int phase_one = 0;
  int phase_two = 0;
  if (problem.artificial_count > 0) status = run_tableau_simplex(problem, 1, kMinimise, phase_one);
  if (status == kSolveStopped) return finish(status, phase_one, results);
  if (status != 1) {
    prepare_phase_two_tableau(problem);
    status = run_tableau_simplex(problem, 2, problem.objective_kind, phase_two);
    if (status == 0) write_tableau_report(problem, phase_one, phase_two);
  }
  return finish(status, phase_one + phase_two, results);
}

// tabmex2: the two-phase simplex method on a full tableau.
#include "solver_frame.h"
#include "tableau.h"

int main(int argc, char** argv) {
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
  if (status != 1) {
    prepare_phase_two_tableau(problem);
    status = run_tableau_simplex(problem, 2, problem.objective_kind, phase_two);
    if (status != 1) write_tableau_report(problem, phase_one, phase_two);
  }
  results.close();
  return kExitFinished;
}

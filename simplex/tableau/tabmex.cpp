// tabmex: the Big-M simplex method on a full tableau.
#include "solver_frame.h"
#include "tableau.h"

// Carries one model from the command line through loading, echoing, set-up and pivoting to the
// report; a failed start or load returns early with its own exit status.
int main(int argc, char** argv) {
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
  // Any result other than 0 skips the solution report, yet the program still returns
  // kExitFinished.
  if (run_tableau_simplex(problem, 0, problem.objective_kind, iterations) == 0) {
    write_tableau_report(problem, 0, iterations);
  }
  results.close();
  return kExitFinished;
}

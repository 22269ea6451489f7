// The program sequence of duomex.
#include "duomex_program.h"

#include "bicriteria.h"
#include "duomex_help.h"
#include "solver_frame.h"

int run_duomex(int argc, char** argv) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kDuomexFrame, kDuomexHelp, model, results, exit_status)) {
    return exit_status;
  }
  // The nondominated listing is always written, whatever the switch says.
  const DisplaySwitch display = DisplaySwitch::kSteps;

  Bicriteria run;
  if (!load_bicriteria_model(model, results, run)) return kExitBadModel;
  echo_model_objectives(model, results,
                        "\n* Bicriteria Linear Programming *\n"
                        "\n* Big-M Revised Simplex Method with Lp-metric *\n");
  const long start = clock_milliseconds();
  const SolveOutcome outcome = solve_bicriteria(run);
  if (outcome == SolveOutcome::kStopped) {
    report_pass_limit(run.problem.pass_limit, results);
    return kExitBadModel;
  }
  if (outcome == SolveOutcome::kOptimal) {
    rank_by_lp_metric(run, display);
    const long end = clock_milliseconds();
    print_compromise(run);
    print_computing_time(start, end);
  }
  results.close();
  return kExitFinished;
}

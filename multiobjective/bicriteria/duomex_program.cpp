// The program sequence of duomex.
#include "duomex_program.h"

#include "bicriteria.h"
#include "bicriteria_report.h"
#include "duomex_help.h"
#include "solver_frame.h"

// Runs duomex from the command line to the closed report: load the model, echo it, solve, rank,
// print. A refused model or a stop at the pass limit returns kExitBadModel, while unbounded and
// infeasible problems count as finished runs with only their messages.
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
  if (const auto refusal = load_bicriteria_model(model, run)) {
    report_bad_model(*refusal, results);
    return kExitBadModel;
  }
  echo_model_objectives(model, results,
                        "\n* Bicriteria Linear Programming *\n"
                        "\n* Big-M Revised Simplex Method with Lp-metric *\n");
  const long start = clock_milliseconds();
  BigMMessagesReport messages(results, kBlpMessages);
  const BicriteriaEnd end = solve_bicriteria(run, &messages);
  // Solutions recorded before the stop are not printed.
  if (end.outcome == SolveOutcome::kStopped) {
    report_pass_limit(run.problem.pass_limit, results);
    return kExitBadModel;
  }
  print_bicriteria_end(end, results);
  if (end.outcome == SolveOutcome::kOptimal) {
    // Must precede both printing routines, and run once only, because it flips the stored values
    // of min objectives in place.
    rank_by_lp_metric(run);
    if (display == DisplaySwitch::kSteps) print_nondominated(run, results);
    // The time covers the solves, the ranking and the nondominated listing, but not the
    // compromise.
    const long finish = clock_milliseconds();
    print_compromise(run, results);
    print_computing_time(start, finish);
  }
  results.close();
  return kExitFinished;
}

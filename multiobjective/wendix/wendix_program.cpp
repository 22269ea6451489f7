// The program sequence of wendix.
#include "wendix_program.h"

#include <string>

#include "frontier.h"
#include "lp_solve.h"
#include "solver_frame.h"
#include "wendix_help.h"
#include "wendix_report.h"

namespace {

// The end of a run whose solve stopped at its pass limit.
int stopped(const LpSolver& solver, Report& results) {
  report_pass_limit(solver.pass_limit(), results);
  return kExitBadModel;
}

}  // namespace

int run_wendix(int argc, char** argv) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  // Files and messages as duomex has them: the model is read before the
  // results file is opened.
  if (!start_solver_run(argc, argv, kDuomexFrame, kWendixHelp, model, results, exit_status)) {
    return exit_status;
  }
  // SWITCH is the third argument; it is read only once start_solver_run has succeeded.
  const DisplaySwitch display = display_switch(argv[3]);
  // The search trades one weight w against 1 - w and indexes objectives 1 and 2 directly, so any
  // other count is turned away before the solver is loaded.
  if (model.objective_count != 2) {
    report_bad_model("wendix needs exactly two objective rows (max or min); the model has " +
                         std::to_string(model.objective_count),
                     results);
    return kExitBadModel;
  }
  LpSolver solver;
  if (const auto refusal = solver.load(model)) {
    report_model_too_large(*refusal, results);
    return kExitBadModel;
  }
  echo_model_objectives(model, results,
                        "\n* Bicriteria Linear Programming *\n"
                        "\n* Complete Nondominated Frontier by Weighted Sums *\n");

  // The clock starts after loading and the echo, so the time covers the solves and the writing of
  // their tables, not the reading of the model.
  const long start = clock_milliseconds();
  Frontier frontier;
  find_frontier(model, solver, frontier);
  // This test comes before the next one because print_no_frontier prints nothing for kStopped.
  if (frontier.end == FrontierEnd::kStopped) return stopped(solver, results);
  // An infeasible or unbounded model is an answer, not a failure, so the run ends with
  // kExitFinished.
  if (frontier.end != FrontierEnd::kFound) {
    print_no_frontier(frontier, results);
    results.close();
    return kExitFinished;
  }
  if (display == DisplaySwitch::kSteps) print_weighted_solves(model, frontier, results);
  print_frontier(model, frontier, results);
  // A single point is best for both objectives at once, so there is nothing to compromise on.
  // Otherwise the ideal values come first, since the compromise distances are scaled by them; both
  // steps reuse the solver that find_frontier left.
  if (frontier.points.size() > 1) {
    IdealValues ideal;
    Compromise compromise[kMetricCount];
    if (!find_ideal_values(model, solver, frontier, ideal)) return stopped(solver, results);
    const CompromiseSearch search = find_compromises(model, solver, frontier, ideal, compromise);
    if (search.refusal) report_model_too_large(*search.refusal, results);
    if (!search.found) return stopped(solver, results);
    print_ideal_values(model, ideal, results);
    print_compromises(model, frontier, compromise, results);
  }
  const long end = clock_milliseconds();
  print_computing_time(start, end);
  results.close();
  return kExitFinished;
}

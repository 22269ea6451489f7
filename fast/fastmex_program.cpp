// The program sequence of fastmex: the frame, the echo, the solve by CLP and
// the solution report in the design's format.
#include "fastmex_program.h"

#include "clp_solve.h"
#include "fastmex_help.h"
#include "revised_report.h"
#include "solution_report.h"
#include "solver_frame.h"

namespace {

// Runs one fastmex solve from the command line to the report. run_fastmex lets the shared frame
// fill the model and the report, echoes the model, hands it to solve_with_clp and turns the
// outcome into text and an exit status. For a certified optimum, write_solution gives the report
// writers lambdas that fetch one variable or row at a time.
void write_solution(const LpModel& model, const FastSolution& solution, Report& results) {
  write_iteration_count(results, "\n\n\n", false, 0, solution.iterations);
  write_optimal_solution(
      results, model.var_count,
      [&](int j, double& value, double& reduced_cost) -> const std::string& {
        value = solution.x[j];
        // A basic variable is reported with exactly 0, whatever the solution's list holds for it.
        reduced_cost = solution.basic[j] ? 0.0 : solution.reduced_cost[j];
        return model.var_name[j];
      },
      solution.objective);
  write_row_information(
      results, model.constraint_count,
      [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        const FastRow& row = solution.rows[i];
        activity = row.activity;
        slack = row.slack;
        rhs = row.rhs;
        dual_price = row.dual_price;
      });
}

}  // namespace

int run_fastmex(int argc, char** argv) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kRevmex2Frame, kFastmexHelp, model, results, exit_status)) {
    return exit_status;
  }
  // argv[3] is read after start_solver_run has accepted the run, not before.
  const DisplaySwitch display = display_switch(argv[3]);
  set_working_objective(model);
  echo_model(model, results, "\n* Fast Method (COIN-OR CLP) *\n");
  // The log is requested under the same condition that prints it below, so a run without the
  // display keeps no messages.
  const FastSolution solution = solve_with_clp(model, display == DisplaySwitch::kSteps);
  if (display == DisplaySwitch::kSteps) {
    results.text("\n\n   * CLP's messages (the fast method shows no tableaux) *\n\n");
    results.text(solution.log);
    results.printf("\n   CLP's iterations : %d\n", solution.iterations);
  }
  switch (solution.outcome) {
    case SolveOutcome::kOptimal:
      write_solution(model, solution, results);
      break;
    case SolveOutcome::kInfeasible:
      results.text(kLpMessages.infeasible);
      break;
    case SolveOutcome::kUnbounded:
      results.text(kLpMessages.unbounded);
      break;
    // This outcome and the uncertified one return kExitBadModel; an infeasible or unbounded model
    // still counts as a finished run.
    case SolveOutcome::kStopped:
      report_pass_limit(solution.iterations, results);
      return kExitBadModel;
    case SolveOutcome::kUncertified:
      report_uncertified(solution.iterations, solution.uncertified, results);
      return kExitBadModel;
  }
  results.close();
  return kExitFinished;
}

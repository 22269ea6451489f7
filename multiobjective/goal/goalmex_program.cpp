// The program sequence of goalmex.
#include "goalmex_program.h"

#include "goal_attainment.h"
#include "goalmex_help.h"
#include "simplex_constants.h"
#include "solver_frame.h"

namespace {

const char kHeading[] =
    "\n* Multiple Objective Linear Programming *\n\n* Goal Attainment method *\n";
const char kNoConsole[] =
    "goalmex needs a terminal for its dialogue: the console /dev/tty cannot be opened";

// Exit status of a run that could not go on (no console, a solve stopped).
constexpr int kExitStopped = 2;

int stop_without_console(Report& results) {
  results.text("\n");
  report_bad_model(kNoConsole, results);
  results.close();
  return kExitStopped;
}

int stop_at_pass_limit(const GoalRun& run, Report& results) {
  report_pass_limit(run.solver.problem.pass_limit, results);
  results.close();
  return kExitStopped;
}

}  // namespace

int run_goalmex(int argc, char** argv) {
  TtyConsole console;
  return run_goalmex(argc, argv, console);
}

int run_goalmex(int argc, char** argv, Console& console) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kGoalmexFrame, kGoalmexHelp, model, results, exit_status)) {
    return exit_status;
  }
  const DisplaySwitch display = display_switch(argv[3]);
  GoalRun run;
  if (!size_goal_run(model, display, results, console, run)) return kExitBadModel;
  echo_model_objectives(model, results, kHeading);
  const long start = clock_milliseconds();

  // The end of the console input ends the dialogue wherever it comes, as if
  // the end question had been answered yes.
  Dialogue dialogue = ahp_weights(console, display, results, run.ahp);
  if (dialogue == Dialogue::kAnswered) {
    const SolveOutcome outcome = compute_payoff(run);
    if (outcome == SolveOutcome::kStopped) return stop_at_pass_limit(run, results);
    if (outcome != SolveOutcome::kOptimal) {
      results.close();
      return kExitFinished;
    }
    if (display == DisplaySwitch::kSteps) print_payoff(run);
    build_goal_rows(run);
    for (;;) {
      dialogue = input_goals(run);
      if (dialogue != Dialogue::kAnswered) break;
      const CycleEnd cycle = solve_goal_attainment(run);
      if (cycle.outcome == SolveOutcome::kStopped) return stop_at_pass_limit(run, results);
      if (cycle.console_lost) {
        dialogue = Dialogue::kNoConsole;
        break;
      }
      bool end = false;
      dialogue = ask_end(run, end);
      if (dialogue != Dialogue::kAnswered || end) break;
    }
  }
  if (dialogue == Dialogue::kNoConsole) return stop_without_console(results);

  const long end = clock_milliseconds();
  print_final_report(run);
  print_computing_time(start, end);
  results.close();
  return kExitFinished;
}

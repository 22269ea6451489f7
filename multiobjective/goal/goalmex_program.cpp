// The program sequence of goalmex.
#include "goalmex_program.h"

#include "goal_attainment.h"
#include "goal_dialogue.h"
#include "goal_report.h"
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

// The console of the dialogue with the results file handed to its file
// before every message, so that it stands whole whenever the user is asked.
class FlushingConsole final : public Console {
 public:
  FlushingConsole(Console& console, Report& results) : console_(console), results_(results) {}
  bool write(const std::string& text) override {
    results_.flush();
    return console_.write(text);
  }
  Answer read_line(std::string& line) override { return console_.read_line(line); }

 private:
  Console& console_;
  Report& results_;
};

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

// The AHP step: the prompts, then the tables (display switch 1) and the note
// of weights that did not settle.
Dialogue weights_step(Console& console, DisplaySwitch display, GoalRun& run, Report& results) {
  const Dialogue dialogue = ahp_weights(console, run.ahp);
  if (dialogue != Dialogue::kAnswered) return dialogue;
  if (display == DisplaySwitch::kSteps) print_ahp_tables(run.ahp, results);
  if (run.ahp.settled) return dialogue;
  const std::string note = unsettled_weights_note();
  results.text(note);
  return show_note(console, note);
}

}  // namespace

int run_goalmex(int argc, char** argv) {
  TtyConsole console;
  return run_goalmex(argc, argv, console);
}

int run_goalmex(int argc, char** argv, Console& terminal) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kGoalmexFrame, kGoalmexHelp, model, results, exit_status)) {
    return exit_status;
  }
  const DisplaySwitch display = display_switch(argv[3]);
  GoalRun run;
  if (const auto refusal = size_goal_run(model, run)) {
    report_model_too_large(*refusal, results);
    return kExitBadModel;
  }
  echo_model_objectives(model, results, kHeading);
  const long start = clock_milliseconds();
  FlushingConsole console(terminal, results);
  BigMMessagesReport messages(results, kMolpMessages);

  // The end of the console input ends the dialogue wherever it comes, as if
  // the end question had been answered yes.
  Dialogue dialogue = weights_step(console, display, run, results);
  if (dialogue == Dialogue::kAnswered) {
    const SolveOutcome outcome = compute_payoff(run, &messages);
    if (outcome == SolveOutcome::kStopped) return stop_at_pass_limit(run, results);
    if (outcome != SolveOutcome::kOptimal) {
      results.close();
      return kExitFinished;
    }
    if (display == DisplaySwitch::kSteps) print_payoff(run, results);
    build_goal_rows(run);
    for (;;) {
      dialogue = input_goals(console, run);
      if (dialogue != Dialogue::kAnswered) break;
      if (display == DisplaySwitch::kSteps) print_goals(run, results);
      const SolveOutcome cycle = solve_goal_attainment(run, &messages);
      if (cycle == SolveOutcome::kStopped) return stop_at_pass_limit(run, results);
      if (cycle == SolveOutcome::kOptimal) {
        // The compromise is shown at the console before it goes into the results file.
        dialogue = show_compromise(console, run);
        if (display == DisplaySwitch::kSteps) print_cycle_compromise(run, results);
        if (dialogue != Dialogue::kAnswered) break;
      }
      bool end = false;
      dialogue = ask_end(console, end);
      if (dialogue != Dialogue::kAnswered || end) break;
    }
  }
  if (dialogue == Dialogue::kNoConsole) return stop_without_console(results);

  const long end = clock_milliseconds();
  print_final_report(run, results);
  print_computing_time(start, end);
  results.close();
  return kExitFinished;
}

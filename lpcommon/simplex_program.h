// The program sequence every single-objective simplex program follows.
#pragma once

#include "display_switch.h"
#include "solver_frame.h"
#include "working_lp.h"

// Method describes one simplex method:
//   Method::Problem                        its working problem;
//   Method::Report                         its results-file observer, built from
//                                          (Report&, DisplaySwitch, const Problem&);
//   Method::load(model, method, problem)  sizes the problem; the refusal
//                                          (a table too large, or a message)
//                                          when the model cannot be solved;
//   Method::solve(problem, observer)       the whole solve, a MethodEnd;
//   Method::write(problem, results, phase_one, phase_two)  the solution report;
//   Method::kTimed                         the computing-time line after the report.
// --help answers with `help`, the model is read in the order of `frame`, the solve writes its
// displays and messages through the observer, an optimum gets the solution report.
template <class Method>
int run_simplex_program(int argc, char** argv, const FrameRules& frame, const ProgramHelp& help,
                        LpMethod method, const char* method_line) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, frame, help, model, results, exit_status)) return exit_status;
  const DisplaySwitch display = display_switch(argv[3]);
  set_working_objective(model);

  typename Method::Problem problem;
  if (const auto refusal = refusal_message(Method::load(model, method, problem))) {
    report_bad_model(*refusal, results);
    return kExitBadModel;
  }
  echo_model(model, results, method_line);
  typename Method::Report report(results, display, problem);
  const long start = clock_milliseconds();
  const MethodEnd end = Method::solve(problem, &report);
  const long stop = clock_milliseconds();
  if (end.outcome == SolveOutcome::kOptimal) {
    Method::write(problem, results, end.phase_one, end.phase_two);
    if (Method::kTimed) print_computing_time(start, stop);
  }
  if (end.outcome == SolveOutcome::kStopped) {
    report_pass_limit(end.passes(), results);
    return kExitBadModel;
  }
  if (end.outcome == SolveOutcome::kUncertified) {
    report_uncertified(end.passes(), problem.uncertified, results);
    return kExitBadModel;
  }
  results.close();
  return kExitFinished;
}
